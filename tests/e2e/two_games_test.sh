#!/usr/bin/env bash
# Two games on one save folder, each making a new player after both read the slots: neither
# save may erase the other's player. Three rounds: the first game saves first, then the second
# first, then the first game's save hangs in its sync (strace delays every fsync) while the
# second saves.
. "$(dirname "$0")/lib.sh"
e2e_init two_games
e2e_start_xvfb
e2e_make_rundir
e2e_write_vsetup 320 200 32 0 1
gamedata=$(find "$E2E_RUN" -maxdepth 1 -iname gamedata -type d | head -n1)
src=$(cd "$HXD_GAME_DIR" && pwd)

pids=()
finish() {
  local status=$? p
  for p in "${pids[@]}"; do e2e_own_child "$p" && kill -9 "$p" 2>/dev/null; done
  (exit $status)
  e2e_cleanup
}
trap finish EXIT

windows() { xwininfo -root -tree 2>/dev/null | awk '/"Hexadrome"/ { print $1 }'; }
# start_game NAME [WRAPPER...]: the game in the run directory; sets pid and win of NAME.
start_game() {
  local name=$1 before id i
  shift
  before=$(windows)
  (cd "$E2E_RUN" && exec "$@" ./hxd) >"$E2E_TMP/$name.out" 2>"$E2E_TMP/$name.err" &
  pids+=($!)
  eval "pid_$name=$!"
  for i in $(seq 300); do
    id=$(comm -13 <(sort <<<"$before") <(windows | sort) | head -n1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || e2e_fail "no window for game $name"
  eval "win_$name=$id"
  e2e_log "game $name: window $id"
}
to_menu() { # WINDOW NAME
  e2e_focus "$1"
  e2e_wait_screen "two_games_$2_logo" 'mean>0.8 && mean<0.99' "the logo of game $2" 90 1500 "$1"
  e2e_wait_screen "two_games_$2_title" 'mean<0.6 && mean>0.02' "the title of game $2" 90 1500 "$1"
}
tap() { e2e_menu_tap "$1" "$2"; }
# Up to the slot list with slot SLOT (1..5) highlighted; the slots are read on the way.
to_slot() { # WINDOW LETTER SLOT
  local i
  e2e_focus "$1"
  e2e_wait_frames 6 90 "$1"
  tap "$1" Return
  xdotool keydown shift
  tap "$1" "$2"
  xdotool keyup shift
  tap "$1" Return
  tap "$1" Return
  for i in $(seq "$3"); do tap "$1" Down; done
}
press_return() { e2e_focus "$1"; xdotool keydown Return sleep 0.1 keyup Return; }
slot_name() { dd if="$gamedata/ginfo.sgs" bs=1 skip=$((72 * $1 + 37)) count=1 2>/dev/null; }
wait_slot() { # SLOT LETTER
  local i
  for i in $(seq 150); do
    [ "$(slot_name "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
end_games() {
  local p
  e2e_close_window "$win_a"
  e2e_close_window "$win_b"
  for p in "$pid_a" "$pid_b"; do
    for _ in $(seq 300); do e2e_own_child "$p" || break; sleep 0.1; done
    e2e_own_child "$p" && e2e_fail "a game did not end on the close request"
    wait "$p"
  done
  pids=()
}

round() { # FIRST SECOND [WRAPPER...] : FIRST saves before SECOND
  local first=$1 second=$2
  shift 2
  cp --remove-destination "$src/gamedata/ginfo.sgs" "$gamedata/ginfo.sgs"
  start_game a "$@"
  start_game b
  to_menu "$win_a" a
  to_menu "$win_b" b
  to_slot "$win_a" a 1
  to_slot "$win_b" b 2
  local wf ws lf ls sf ss
  eval "wf=\$win_$first ws=\$win_$second"
  lf=$(tr ab AB <<<"$first")
  ls=$(tr ab AB <<<"$second")
  sf=0; ss=1
  [ "$first" = b ] && { sf=1; ss=0; }
  press_return "$wf"
  if [ $# -gt 0 ]; then
    # The first save is under way, its sync held back: its temporary is there.
    for _ in $(seq 200); do
      compgen -G "$gamedata/.ginfo.sgs.hxdtmp-*" >/dev/null && break
      sleep 0.05
    done
    compgen -G "$gamedata/.ginfo.sgs.hxdtmp-*" >/dev/null || e2e_fail "the delayed save never began"
  else
    wait_slot "$sf" "$lf" || e2e_fail "game $first did not save its player"
  fi
  press_return "$ws"
  wait_slot "$ss" "$ls" || e2e_fail "game $second did not save its player (slot $ss: '$(slot_name "$ss")')"
  wait_slot "$sf" "$lf" || e2e_fail "game $second's save erased game $first's player"
  end_games
  e2e_expect_eq "$(slot_name 0)$(slot_name 1)" AB "$*${*:+: }both new players are saved ($first first)"
  e2e_expect_eq "$(stat -c %s "$gamedata/ginfo.sgs")" 360 "the slots file is whole"
}

round a b
round b a
command -v strace >/dev/null || { e2e_log "strace is not installed: no delayed round"; e2e_pass; }
round a b strace -f --seccomp-bpf -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=2000000
e2e_pass
