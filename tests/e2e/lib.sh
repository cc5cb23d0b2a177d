# Helpers for end-to-end tests of the real programs under Xvfb. Source it from a
# tests/e2e/<name>_test.sh script:
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_init game_window          # temp dir, clean-up on exit, dummy audio, 2 llvmpipe threads
#   e2e_start_xvfb                # own X server on a free display; sets DISPLAY
#   e2e_make_rundir               # $E2E_RUN: the run directory with the programs and data
#   e2e_write_vsetup 640 480 16 0 2
#   e2e_start hxd                 # in $E2E_RUN; $E2E_PID, $E2E_OUT, $E2E_ERR
#   e2e_wait_window Hexadrome     # $E2E_WIN: its window id
#   e2e_screenshot game_window    # $E2E_SHOT: the PNG written
#   e2e_close_window "$E2E_WIN"
#   e2e_wait_exit                 # $E2E_STATUS: the exit status
#   e2e_expect_eq "$E2E_STATUS" 0 "exit status after closing"
#   e2e_pass
#
# The helpers set variables instead of printing, so that a failure inside one ends the script.
#
# Environment from ctest: HXD_GAME_DIR (built programs and generated data), HXD_ARTIFACT_DIR
# (screenshots a person looks at), HXD_X_CLOSE (the window-closing helper), HXD_X_FRAMES (the
# helper that watches a window's picture).
#
# A loaded machine runs the game's timed sequences slower in wall time (a frame longer than a
# third of a second does not advance them at all), so a script waits for what it needs to see
# (e2e_wait_screen, e2e_wait_frames, e2e_wait_still) rather than sleeping a fixed time.
# Message boxes answer "ok" by themselves unless a script sets HXD_MESSAGEBOX_ANSWER itself
# (or unsets it after e2e_init to get real dialogs).

set -uo pipefail

E2E_NAME=""
E2E_TMP=""
E2E_RUN=""
E2E_PID=""
E2E_OUT=""
E2E_ERR=""
E2E_XVFB_PID=""
E2E_WIN=""
E2E_SHOT=""
E2E_STATUS=""
E2E_FAILED=0

e2e_log() { echo "[$E2E_NAME] $*" >&2; }

# e2e_own_child PID: succeeds while PID is still a child of this script. Process numbers are
# reused within seconds on a busy machine: a number noted earlier may by now belong to another
# test's X server, which must never be killed from here.
e2e_own_child() {
  [ -n "$1" ] || return 1
  local ppid stat
  read -r ppid stat < <(ps -o ppid=,stat= -p "$1" 2>/dev/null) || return 1
  [ "$ppid" = "$$" ] && [ "${stat#Z}" = "$stat" ]
}

e2e_cleanup() {
  local status=$?
  if e2e_own_child "$E2E_PID"; then kill -9 "$E2E_PID" 2>/dev/null; fi
  if e2e_own_child "$E2E_XVFB_PID"; then kill "$E2E_XVFB_PID" 2>/dev/null; wait "$E2E_XVFB_PID" 2>/dev/null; fi
  if [ "$status" -ne 0 ] || [ "$E2E_FAILED" -ne 0 ]; then
    for f in "$E2E_TMP"/*.err; do
      [ -s "$f" ] && { echo "--- $(basename "$f")" >&2; tail -n 40 "$f" >&2; }
    done
  fi
  [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
  exit "$status"
}

# e2e_init NAME: a private temp directory removed on exit, headless audio.
e2e_init() {
  E2E_NAME=$1
  E2E_TMP=$(mktemp -d "/tmp/hxd_e2e_${E2E_NAME}.XXXXXX")
  trap e2e_cleanup EXIT
  export SDL_AUDIODRIVER=dummy
  export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
  export HXD_MESSAGEBOX_ANSWER=ok
  : "${HXD_GAME_DIR:?HXD_GAME_DIR is not set (run through ctest)}"
  : "${HXD_ARTIFACT_DIR:=$E2E_TMP/artifacts}"
  mkdir -p "$HXD_ARTIFACT_DIR"
}

e2e_fail() {
  E2E_FAILED=1
  e2e_log "FAIL: $*"
  exit 1
}

e2e_pass() {
  e2e_log "passed"
  exit 0
}

# e2e_expect_eq GOT WANT WHAT
e2e_expect_eq() {
  if [ "$1" != "$2" ]; then e2e_fail "$3: got '$1', want '$2'"; fi
  e2e_log "ok: $3 = $2"
}

# e2e_expect_in FILE TEXT WHAT: the file contains the text (fixed string).
e2e_expect_in() {
  if ! grep -qF -- "$2" "$1"; then e2e_fail "$3: '$2' not in $(basename "$1")"; fi
  e2e_log "ok: $3"
}

# e2e_start_xvfb [WxHxD]: an X server of our own on a free display number.
e2e_start_xvfb() {
  local screen=${1:-1024x768x24}
  local fdfile="$E2E_TMP/display"
  : > "$fdfile"
  # Without -noreset the server resets whenever its last client leaves, and a program that
  # connects during the reset loses its connection ("X connection broken", or no display at all).
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fdfile" >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  local i
  for i in $(seq 400); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  [ -s "$fdfile" ] || e2e_fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$fdfile" | tr -d '[:space:]')"
  # A loaded machine can take seconds before the server answers; a program started before that
  # finds no display at all.
  local ready=""
  for i in $(seq 400); do
    if xdpyinfo >/dev/null 2>&1; then ready=1; break; fi
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$ready" ] || e2e_fail "Xvfb on $DISPLAY does not answer"
  e2e_log "Xvfb on $DISPLAY"
}

# e2e_make_rundir: $E2E_RUN mirrors HXD_GAME_DIR with links, except the files the programs write
# (setup records and .sgs files), which are real copies so the shared data stays untouched.
e2e_make_rundir() {
  E2E_RUN="$E2E_TMP/run"
  mkdir -p "$E2E_RUN"
  local src
  src=$(cd "$HXD_GAME_DIR" && pwd)
  if [ -n "$(ls -A "$src" 2>/dev/null)" ]; then cp -rs "$src"/. "$E2E_RUN"/; fi
  find "$E2E_RUN" -type l \( -iname '*.sgs' -o -iname 'vsetup.dat' \) -print0 |
    while IFS= read -r -d '' f; do cp --remove-destination "$(readlink "$f")" "$f"; done
}

# e2e_write_vsetup WIDTH HEIGHT BPP FULLSCREEN MODE: the launcher's 20-byte record.
e2e_write_vsetup() {
  local dir
  dir=$(find "$E2E_RUN" -maxdepth 1 -iname gamedata -type d | head -n1)
  [ -n "$dir" ] || { dir="$E2E_RUN/gamedata"; mkdir -p "$dir"; }
  rm -f "$dir"/[vV][sS][eE][tT][uU][pP].[dD][aA][tT]
  e2e_i32 "$1" >"$dir/vsetup.dat"
  e2e_i32 "$2" >>"$dir/vsetup.dat"
  e2e_i32 "$3" >>"$dir/vsetup.dat"
  printf "\\x$(printf %02x "$4")\\x00\\x00\\x00" >>"$dir/vsetup.dat"
  e2e_i32 "$5" >>"$dir/vsetup.dat"
}

# e2e_i32 N: four little-endian bytes.
e2e_i32() {
  local v=$(( $1 & 0xffffffff ))
  printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $(((v >> 8) & 255)))\\x$(printf %02x $(((v >> 16) & 255)))\\x$(printf %02x $(((v >> 24) & 255)))"
}

# e2e_start PROGRAM [ARGS...]: starts $E2E_RUN/PROGRAM in $E2E_RUN in the background.
e2e_start() {
  local prog=$1
  shift
  E2E_OUT="$E2E_TMP/$prog.out"
  E2E_ERR="$E2E_TMP/$prog.err"
  [ -x "$E2E_RUN/$prog" ] || e2e_fail "$prog is not built in $HXD_GAME_DIR"
  (cd "$E2E_RUN" && exec "./$prog" "$@") >"$E2E_OUT" 2>"$E2E_ERR" &
  E2E_PID=$!
  e2e_log "started $prog (pid $E2E_PID)"
}

# e2e_find_window NAME: prints the id of a top-level window with that name (empty when none).
e2e_find_window() {
  xwininfo -root -tree 2>/dev/null | awk -v n="\"$1\"" 'index($0, n) { print $1; exit }'
}

# e2e_wait_window NAME [SECONDS]: E2E_WIN := the id of the window with that name, once it exists.
e2e_wait_window() {
  local name=$1 limit=${2:-20} id="" i
  E2E_WIN=""
  for i in $(seq $((limit * 10))); do
    id=$(e2e_find_window "$name")
    [ -n "$id" ] && { E2E_WIN=$id; e2e_log "window '$name' is $id"; return 0; }
    if [ -n "$E2E_PID" ] && ! kill -0 "$E2E_PID" 2>/dev/null; then break; fi
    sleep 0.1
  done
  e2e_fail "no window named '$name'"
}

# e2e_window_gone NAME [SECONDS]: succeeds once no window has that name.
e2e_window_gone() {
  local name=$1 limit=${2:-10} i
  for i in $(seq $((limit * 10))); do
    xwininfo -root -tree 2>/dev/null | grep -qF "\"$name\"" || return 0
    sleep 0.1
  done
  return 1
}

# e2e_window_geometry ID: prints "WIDTH HEIGHT X Y" of the window.
e2e_window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h, x, y }'
}

# e2e_focus ID: gives the window the keyboard focus (there is no window manager).
e2e_focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

# e2e_key ID KEY...: focuses the window and taps the keys (xdotool names: Return, Escape, a, ...).
e2e_key() {
  local id=$1
  shift
  e2e_focus "$id"
  xdotool key --delay 60 "$@"
}

# e2e_keydown ID KEY / e2e_keyup ID KEY: holds or releases a key (held keys auto-repeat).
e2e_keydown() { e2e_focus "$1"; xdotool keydown "$2"; }
e2e_keyup() { xdotool keyup "$2"; }

# e2e_screenshot NAME [ID]: E2E_SHOT := $HXD_ARTIFACT_DIR/NAME.png, the screen (or the window).
e2e_screenshot() {
  E2E_SHOT="$HXD_ARTIFACT_DIR/$1.png"
  import -window "${2:-root}" "$E2E_SHOT" 2>/dev/null || e2e_fail "screenshot $1"
  e2e_log "screenshot $E2E_SHOT"
}

# e2e_pixel PNG X Y: prints "R G B" (0..255) of one pixel, (0, 0) top left.
e2e_pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# e2e_expect_colour PNG X Y R G B WHAT [TOLERANCE]
e2e_expect_colour() {
  local got r g b tol=${8:-2}
  got=$(e2e_pixel "$1" "$2" "$3")
  read -r r g b <<<"$got"
  if [ $((r - $4)) -gt "$tol" ] || [ $(($4 - r)) -gt "$tol" ] ||
     [ $((g - $5)) -gt "$tol" ] || [ $(($5 - g)) -gt "$tol" ] ||
     [ $((b - $6)) -gt "$tol" ] || [ $(($6 - b)) -gt "$tol" ]; then
    e2e_fail "$7: pixel ($2, $3) is $got, want $4 $5 $6"
  fi
  e2e_log "ok: $7"
}

# e2e_close_window ID: the window manager's close request (WM_DELETE_WINDOW).
e2e_close_window() {
  [ -n "${HXD_X_CLOSE:-}" ] && [ -x "$HXD_X_CLOSE" ] || e2e_fail "HXD_X_CLOSE helper missing"
  "$HXD_X_CLOSE" "$1" || e2e_fail "close request to $1"
}

# e2e_wait_exit [SECONDS]: waits for the started program; E2E_STATUS := its exit status (124,
# after killing it, when it does not end in time).
e2e_wait_exit() {
  local limit=${1:-20} i
  for i in $(seq $((limit * 10))); do
    e2e_own_child "$E2E_PID" || break
    sleep 0.1
  done
  if e2e_own_child "$E2E_PID"; then
    kill -9 "$E2E_PID" 2>/dev/null
    wait "$E2E_PID" 2>/dev/null
    E2E_PID=""
    E2E_STATUS=124
    return 0
  fi
  E2E_STATUS=0
  wait "$E2E_PID" || E2E_STATUS=$?
  E2E_PID=""
}

# e2e_still_running: succeeds while the started program runs.
e2e_still_running() { e2e_own_child "$E2E_PID"; }

# e2e_x_frames ID MODE VALUE SECONDS: runs the picture watcher; its complaint goes to stderr.
e2e_x_frames() {
  [ -n "${HXD_X_FRAMES:-}" ] && [ -x "$HXD_X_FRAMES" ] || e2e_fail "HXD_X_FRAMES helper missing"
  "$HXD_X_FRAMES" "$1" "$2" "$3" "$(awk -v s="$4" 'BEGIN { printf "%d", s * 1000 }')"
}

# e2e_wait_frames N [SECONDS] [ID]: returns once the window's picture (default $E2E_WIN) changed
# N times. Two changes prove that a whole frame ran after the call, and with it an event pump
# that saw every key sent before.
e2e_wait_frames() {
  local n=$1 limit=${2:-60} id=${3:-$E2E_WIN}
  e2e_x_frames "$id" changes "$n" "$limit" ||
    e2e_fail "the picture of window $id did not change $n times in $limit s (the game stands still?)"
}

# e2e_wait_still MS [SECONDS] [ID]: returns once the window's picture stayed the same for MS
# milliseconds: a sequence at rest, a screen that waits.
e2e_wait_still() {
  local ms=$1 limit=${2:-60} id=${3:-$E2E_WIN}
  e2e_x_frames "$id" stable "$ms" "$limit" ||
    e2e_fail "the picture of window $id never stood still for $ms ms in $limit s"
}

# e2e_wait_screen NAME FX WHAT [SECONDS] [STILL_MS] [ID]: takes screenshots of the window
# (default $E2E_WIN) until the ImageMagick expression FX is 1 on one of them (for example
# 'mean>0.8'; with STILL_MS only on pictures that stood still that long first), and keeps that
# one as E2E_SHOT, $HXD_ARTIFACT_DIR/NAME.png. Fails naming WHAT after SECONDS.
e2e_wait_screen() {
  local name=$1 fx=$2 what=$3 limit=${4:-60} still=${5:-} id=${6:-$E2E_WIN}
  local shot="$HXD_ARTIFACT_DIR/$name.png" end got="" mean=""
  end=$(( $(date +%s) + limit ))
  while :; do
    if [ -n "$still" ]; then
      e2e_x_frames "$id" stable "$still" "$(( end - $(date +%s) > 1 ? end - $(date +%s) : 1 ))" 2>/dev/null || true
    fi
    if import -window "$id" "$shot" 2>/dev/null; then
      read -r got mean < <(convert "$shot" -format "%[fx:$fx] %[fx:mean]\n" info: 2>/dev/null)
      if [ "$got" = 1 ]; then
        E2E_SHOT=$shot
        e2e_log "screenshot $E2E_SHOT ($fx, mean brightness $mean)"
        return 0
      fi
    fi
    if [ -n "$E2E_PID" ] && ! e2e_own_child "$E2E_PID"; then
      e2e_fail "$what: the program ended before it was seen"
    fi
    [ "$(date +%s)" -lt "$end" ] || break
    sleep 0.1
  done
  e2e_fail "$what: not seen in $limit s ($fx; the last picture, $shot, has mean brightness ${mean:-unknown})"
}

# e2e_menu_tap ID KEY: one tap of a menu key, as a player makes it, and the time for the game to
# take it. The menu keeps a press that came while it was not ready yet, but takes a new one only
# 15 time units (0.3 s at full speed) after the last, and two presses kept together are taken as
# one. So the next tap waits until more game time than that went by, however slow the frames
# (a frame after a pass longer than a third of a second does not count at all).
e2e_menu_tap() {
  local id=$1 key=$2 t0
  # One xdotool for both ends of the tap: on a loaded machine starting a second process can take
  # longer than the menu's repeat time or the X server's auto-repeat delay, and a held key then
  # counts twice. The game keeps a press no frame has seen yet, so a short tap is enough.
  xdotool keydown "$key" sleep 0.1 keyup "$key"
  t0=$(date +%s%N)
  e2e_x_frames "$id" gametime 25 90 ||
    e2e_fail "after the tap of $key the game did not run on (window $id)"
  local left=$(( 450 - ($(date +%s%N) - t0) / 1000000 ))
  [ "$left" -gt 0 ] && sleep "$(printf '0.%03d' "$left")"
  return 0
}
