#!/usr/bin/env bash
# The installed game as a player meets it: cmake --install into a staging folder, then, as an
# unprivileged user with a fresh home and from an unrelated folder, the entry starts the
# launcher, Start starts the installed game, a new player is saved; the files land in that
# home's XDG folders, the installed tree is unchanged, and a second user starts with empty slots.
# Then a player's own install below ~/.local: the menu entry's command starts it from a session's
# plain PATH, and the player's saves stay apart from the installed data.
. "$(dirname "$0")/lib.sh"
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: needs root to run the installed game as other users (setpriv)"
  exit 77
fi
for tool in setpriv sha256sum xdotool cmake; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
e2e_init install
: "${HXD_BINARY_DIR:?run through ctest}"
chmod 755 "$E2E_TMP"
e2e_start_xvfb

stage=$E2E_TMP/stage
prefix=/usr/local
DESTDIR=$stage cmake --install "$HXD_BINARY_DIR" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
  e2e_fail "cmake --install: $(tail -n 3 "$E2E_TMP/install.log")"
entry=$(find "$stage$prefix" -type f -name hexadrome -perm -u+x | head -n1)
[ -n "$entry" ] || e2e_fail "no installed entry"
[ -x "$(dirname "$entry")/hxd" ] && [ -x "$(dirname "$entry")/hxlaunch" ] || e2e_fail "programs not beside the entry"
data=$stage$prefix/share/games/hexadrome
[ -d "$data/du2" ] || e2e_fail "no data under share/games/hexadrome"
[ ! -e "$stage$prefix/share/hexadrome" ] || e2e_fail "share/hexadrome, the players' folder's name, was installed"
[ -z "$(find "$data" -name '*.hxdtmp-*' -o -name vsetup.dat)" ] || e2e_fail "a temporary or a video record was installed"
e2e_expect_eq "$(grep '^Exec=' "$stage$prefix/share/applications/org.example.Hexadrome.desktop")" "Exec=hexadrome" \
  "the menu entry of a prefix on PATH"
for tool in levelrun contentgen hxcheck hxview hxlauncherart; do
  [ -z "$(find "$stage" -name "$tool")" ] || e2e_fail "developer tool $tool was installed"
done
e2e_expect_eq "$("$entry" --version)" "hexadrome $HXD_VERSION" "entry --version"
"$entry" --help | grep -q "^usage: hexadrome" || e2e_fail "entry --help"
"$entry" --bogus 2>/dev/null
e2e_expect_eq "$?" 2 "entry rejects an unknown argument"
page=$(zcat "$stage$prefix/share/man/man6/hexadrome.6.gz")
grep -qx "\.I $prefix/share/games/hexadrome/" <<<"$page" || e2e_fail "the man page does not name the data folder of $prefix"
sums() { (cd "$stage" && find . -printf '%p %m %s\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
sums >"$E2E_TMP/before.sums"

# A user with nothing but a home and a display; numeric ids need no account.
as_user() { # UID HOME PROGRAM: in the background, from an unrelated folder
  local uid=$1 home=$2
  shift 2
  mkdir -p "$home" "$E2E_TMP/elsewhere$uid"
  chown "$uid:$uid" "$home" "$E2E_TMP/elsewhere$uid"
  E2E_OUT=$E2E_TMP/user$uid.out
  E2E_ERR=$E2E_TMP/user$uid.err
  (cd "$E2E_TMP/elsewhere$uid" && exec setpriv --reuid="$uid" --regid="$uid" --clear-groups \
    env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy \
    LP_NUM_THREADS="$LP_NUM_THREADS" HXD_MESSAGEBOX_ANSWER=ok "$@") >"$E2E_OUT" 2>"$E2E_ERR" &
  E2E_PID=$!
}
game_pid=""
finish() {
  local status=$?
  # The game runs detached from the launcher: it is ours to end, by the id its window names.
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  (exit $status)
  e2e_cleanup
}
trap finish EXIT

open_launcher() { # sets win, wx, wy
  e2e_wait_window "Hexadrome " 30
  win=$E2E_WIN
  for _ in $(seq 50); do xwininfo -id "$win" | grep -q IsViewable && break; sleep 0.05; done
  read -r _ _ wx wy <<<"$(e2e_window_geometry "$win")"
  sleep 0.5
}
click() { xdotool mousemove $((wx + $1)) $((wy + $2)) mousedown 1 mouseup 1; sleep 0.3; }
tap() { e2e_menu_tap "$game_win" "$1"; }

# Asking for the usage touches nothing of the player's: no folder is made in the home.
home0=$E2E_TMP/home0
for prog in hxd hxlaunch; do
  as_user 65534 "$home0" "$(dirname "$entry")/$prog" --help
  e2e_wait_exit 10
  e2e_expect_eq "$E2E_STATUS" 0 "$prog --help"
  head -n1 "$E2E_OUT" | grep -q "^usage: $prog" || e2e_fail "$prog --help: $(head -n1 "$E2E_OUT")"
done
e2e_expect_eq "$(ls -A "$home0")" "" "--help made nothing in the home"

# --- the first player ----------------------------------------------------------------------
home1=$E2E_TMP/home1
as_user 65534 "$home1" "$entry"
open_launcher
e2e_screenshot install_launcher "$win"
wm_class() { xprop -id "$1" WM_CLASS | sed 's/.*= //'; }
e2e_expect_eq "$(wm_class "$win")" '"hexadrome", "hexadrome"' "the launcher's window class is the desktop entry's"
click $((34 + 50)) $((84 + 10))    # 640 x 480
click $((84 + 32)) $((186 + 16))   # a window, not full screen
click $((230 + 67)) $((224 + 15))  # Start
e2e_wait_exit 15
e2e_expect_eq "$E2E_STATUS" 0 "the launcher ends after Start"
E2E_PID=""
e2e_wait_window Hexadrome 30
game_win=$E2E_WIN
game_pid=$(xdotool getwindowpid "$game_win" 2>/dev/null)
[ -n "$game_pid" ] || e2e_fail "the game window names no process"
e2e_expect_eq "$(readlink "/proc/$game_pid/exe")" "$(readlink -f "$(dirname "$entry")/hxd")" "the installed game runs"
e2e_expect_eq "$(stat -c %u "/proc/$game_pid")" 65534 "the game runs as the player"
e2e_expect_eq "$(wm_class "$game_win")" '"hexadrome", "hexadrome"' "the game's window class is the desktop entry's"
e2e_focus "$game_win"
# The logo and the title (7 s each in game time, longer on a loaded machine), then the menu. At
# rest means still for 1.5 s, so that a pause of a loaded machine in the growth is not taken for it.
e2e_wait_screen install_logo 'mean>0.8 && mean<0.99' "the logo at rest on white" 90 1500 "$game_win"
e2e_wait_screen install_title 'mean<0.6 && mean>0.02' "the title at rest" 90 1500 "$game_win"
e2e_wait_frames 6 90 "$game_win"
tap Return                          # New Game
xdotool keydown shift; tap b; xdotool keyup shift
tap o
tap b
tap Return
tap Return                          # the slot list
tap Down                            # the first slot
tap Return                          # the slot is saved as the level starts
cfg=$home1/.config/hexadrome
share=$home1/.local/share/hexadrome
for _ in $(seq 100); do
  [ "$(dd if="$share/ginfo.sgs" bs=1 skip=37 count=3 2>/dev/null)" = Bob ] && break
  sleep 0.2
done
# The intro grows in and rests, then the level runs.
e2e_wait_frames 3 90 "$game_win"
e2e_wait_screen install_level_intro 'mean>0.05' "the level intro at rest" 90 1500 "$game_win"
e2e_wait_frames 30 90 "$game_win"
e2e_screenshot install_level "$game_win"
e2e_expect_eq "$(convert "$E2E_SHOT" -format '%[fx:mean>0.05]' info:)" 1 "the level is drawn"
# The window manager's close request ends the game at any point, however loaded the machine.
e2e_close_window "$game_win"
for _ in $(seq 150); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && e2e_fail "the game did not end on the close request"
game_pid=""

for f in "$cfg/vsetup.dat" "$cfg/gsetup.sgs" "$share/ginfo.sgs" "$share/ghscr.sgs"; do
  [ -f "$f" ] || e2e_fail "${f#"$E2E_TMP"/} was not written"
  e2e_expect_eq "$(stat -c %u "$f")" 65534 "${f#"$E2E_TMP"/} belongs to the player"
done
e2e_expect_eq "$(od -An -tu1 -v "$cfg/vsetup.dat" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')" \
  "128 2 0 0 224 1 0 0 16 0 0 0 0 0 0 0 2 0 0 0" "the chosen mode is in the player's config"
e2e_expect_eq "$(dd if="$share/ginfo.sgs" bs=1 skip=37 count=3 2>/dev/null)" "Bob" "the new player is in the first slot"
! grep -q "loading failed" "$E2E_ERR" || e2e_fail "a first start should find its files seeded: $(grep "loading failed" "$E2E_ERR")"
e2e_expect_eq "$(ls -A "$E2E_TMP/elsewhere65534")" "" "nothing written to the working directory"
sums >"$E2E_TMP/after.sums"
cmp -s "$E2E_TMP/before.sums" "$E2E_TMP/after.sums" ||
  e2e_fail "the installed tree changed: $(diff "$E2E_TMP/before.sums" "$E2E_TMP/after.sums" | head -n 5)"
e2e_log "ok: the installed tree is unchanged"

# --- a second player on the same machine ---------------------------------------------------
home2=$E2E_TMP/home2
as_user 4242 "$home2" "$entry"
open_launcher
e2e_close_window "$win"
e2e_wait_exit 15
e2e_expect_eq "$E2E_STATUS" 0 "the second launcher closes"
slots2=$home2/.local/share/hexadrome/ginfo.sgs
[ -f "$slots2" ] || e2e_fail "the second player's slots were not made"
cmp -s "$slots2" "$data/gamedata/ginfo.sgs" || e2e_fail "the second player does not start with empty slots"
e2e_expect_eq "$(od -An -tu1 -j0 -N1 "$slots2" | tr -d ' ')" 0 "the second player's first slot is empty"

# --- a player's own install below ~/.local --------------------------------------------------
home3=$E2E_TMP/home3
mkdir -p "$home3"
cmake --install "$HXD_BINARY_DIR" --prefix "$home3/.local" >"$E2E_TMP/install3.log" 2>&1 ||
  e2e_fail "cmake --install --prefix ~/.local: $(tail -n 3 "$E2E_TMP/install3.log")"
chown -R 4343:4343 "$home3"
desktop3=$home3/.local/share/applications/org.example.Hexadrome.desktop
exec3=$(sed -n 's/^Exec=//p' "$desktop3")
e2e_expect_eq "$exec3" "$home3/.local/games/hexadrome" "the menu entry names the entry by its path (~/.local/games is on no PATH)"
data3=$home3/.local/share/games/hexadrome
[ -d "$data3/du2" ] || e2e_fail "no data in ~/.local/share/games/hexadrome"
(cd "$home3/.local" && find share/games -printf '%p %s\n' | sort) >"$E2E_TMP/data3.before"
as_user 4343 "$home3" "$exec3"
open_launcher
e2e_close_window "$win"
e2e_wait_exit 15
e2e_expect_eq "$E2E_STATUS" 0 "the ~/.local launcher, started by the menu entry's command, closes"
saves3=$home3/.local/share/hexadrome
[ -f "$saves3/ginfo.sgs" ] && [ -f "$saves3/ghscr.sgs" ] || e2e_fail "the player's saves were not made in ~/.local/share/hexadrome"
cmp -s "$saves3/ginfo.sgs" "$data3/gamedata/ginfo.sgs" || e2e_fail "the ~/.local player does not start with empty slots"
[ -f "$home3/.config/hexadrome/vsetup.dat" ] || e2e_fail "the video mode was not written to ~/.config/hexadrome"
(cd "$home3/.local" && find share/games -printf '%p %s\n' | sort) >"$E2E_TMP/data3.after"
cmp -s "$E2E_TMP/data3.before" "$E2E_TMP/data3.after" ||
  e2e_fail "the installed data changed: $(diff "$E2E_TMP/data3.before" "$E2E_TMP/data3.after" | head -n 5)"
e2e_log "ok: a ~/.local install keeps the player's files apart from its data"
e2e_pass
