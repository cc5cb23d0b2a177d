#!/usr/bin/env bash
# The launcher under its own Xvfb, driven with real mouse events from xdotool in a temporary run
# directory: choices, the record written on close and on Start, the help page, the stand-in game,
# the error paths. Screenshots of each state go to $HXD_ARTIFACT_DIR/launcher/.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin=${HXD_BINARY_DIR:-$here/../../build}
game_dir=${HXD_GAME_DIR:-$bin/game}
art=${HXD_ARTIFACT_DIR:-$bin/artifacts}/launcher
hxlaunch=$game_dir/hxlaunch
xclose=${HXD_X_CLOSE:-$bin/tests/e2e/x_close_window}
mkdir -p "$art"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check_eq() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }

for tool in Xvfb xdotool xwininfo import compare od sox; do
  command -v $tool >/dev/null || { echo "missing $tool"; exit 1; }
done
[ -x "$hxlaunch" ] || { echo "no $hxlaunch"; exit 1; }
[ -x "$xclose" ] || { echo "no $xclose"; exit 1; }

work=$(mktemp -d /tmp/hxlaunch_e2e_XXXXXX)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# --- our own X server: the pointer is shared by everything on a display --------------------
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$work/display")
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
echo "== Xvfb on $DISPLAY"

# --- a run directory with a click sound, help pages, a recording browser and a stand-in game --
new_run_dir() {
  run=$work/$1
  mkdir -p "$run/gamedata/wav" "$run/gamedata/html" "$run/xdg"
  if [ -f "$game_dir/gamedata/wav/sclick.wav" ]; then
    cp "$game_dir/gamedata/wav/sclick.wav" "$run/gamedata/wav/"
  else
    sox -n -r 22050 -b 16 -c 1 "$run/gamedata/wav/sclick.wav" synth 0.08 sine 900 2>/dev/null
  fi
  for p in 1 2 3; do echo "<p>page $p" >"$run/gamedata/html/page$p.htm"; done
  cat >"$run/browser" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >> "$run/browser.log"
EOF
  # The stand-in game: what it saw of the record, where it ran, and that it outlived the launcher.
  cat >"$run/hxd" <<'EOF'
#!/bin/sh
od -An -tu1 -v gamedata/vsetup.dat | tr -s ' \n' ' ' | sed 's/^ //; s/ $//' > hxd_saw.txt
pwd > hxd_cwd.txt
sleep 1
echo done > hxd_done.txt
EOF
  chmod +x "$run/browser" "$run/hxd"
}

record_of() { od -An -tu1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# Starts the launcher in $run; sets pid, win, wx, wy (the client area's screen position).
start_launcher() {
  (
    cd "$run" && exec env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION BROWSER="$run/browser" \
      XDG_DATA_HOME="$run/xdg" XDG_DATA_DIRS="$run/xdg" XDG_CONFIG_HOME="$run/xdg" XDG_CONFIG_DIRS="$run/xdg" \
      SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$run/audio.raw" HXD_MESSAGEBOX_ANSWER=ok \
      "$hxlaunch" 2>"$run/stderr.txt"
  ) &
  pid=$!
  win=""
  for _ in $(seq 100); do
    win=$(xwininfo -root -tree 2>/dev/null | grep '"Hexadrome ":' | awk '{print $1}' | head -n1)
    [ -n "$win" ] && xwininfo -id "$win" | grep -q "IsViewable" && break
    win=""
    sleep 0.05
  done
  if [ -z "$win" ]; then
    fail "$1: no window named 'Hexadrome '"
    sed 's/^/  launcher: /' "$run/stderr.txt"
    kill "$pid" 2>/dev/null
    return 1
  fi
  local info
  info=$(xwininfo -id "$win")
  wx=$(echo "$info" | awk '/Absolute upper-left X/ {print $4}')
  wy=$(echo "$info" | awk '/Absolute upper-left Y/ {print $4}')
  check_eq "$1: client size" "$(echo "$info" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')" "401x299"
  check_eq "$1: centred" "$wx,$wy" "$(((1024 - 401) / 2)),$(((768 - 299) / 2))"
  sleep 0.3
}

# Waits for the launcher to end; sets status.
wait_exit() {
  status=""
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$1: the launcher did not end"
    kill "$pid"
  fi
  wait "$pid"
  status=$?
}

shot() {
  sleep 0.3
  import -window root -crop "401x299+$wx+$wy" +repage "$art/$1.png"
}

# Component rectangles (client coordinates) and their centres.
centre() { # name -> "x y" on the screen
  local r
  case $1 in
    lHelp) r="198 42 135 29" ;; lHow) r="200 94 131 27" ;; lAbout) r="200 146 133 27" ;;
    lStart) r="230 224 135 31" ;; l320) r="34 60 101 21" ;; l640) r="34 84 101 21" ;;
    l800) r="37 108 101 21" ;; l1024) r="34 132 101 21" ;; l32bpp) r="52 156 67 21" ;;
    lVideo) r="84 186 65 33" ;;
  esac
  set -- $r
  echo "$((wx + $1 + $3 / 2)) $((wy + $2 + $4 / 2))"
}
press() { xdotool mousemove $(centre "$1") mousedown 1; }
release_at() { xdotool mousemove "$1" "$2" mouseup 1; }
click() { xdotool mousemove $(centre "$1") mousedown 1 mouseup 1; }

# Image rectangles as crop geometries, to tell whether a highlight changed between two shots.
geometry() {
  case $1 in
    iRes320) echo 105x21+34+62 ;; iRes640) echo 105x21+34+85 ;; iRes800) echo 106x21+34+108 ;;
    iRes1024) echo 106x21+34+131 ;; i32bpp) echo 71x19+55+159 ;; iWindow) echo 77x38+79+186 ;;
    iHelp) echo 139x35+201+44 ;; iStart) echo 140x40+231+227 ;;
  esac
}
differs() { # shotA shotB image -> 0 when the image's area differs
  local n
  n=$(compare -metric AE -extract "$(geometry "$3")" "$art/$1.png" "$art/$2.png" null: 2>&1)
  [ "${n%% *}" != "0" ]
}
expect_changed() { differs "$1" "$2" "$3" || fail "$3 should differ between $1 and $2"; }
expect_same() { differs "$1" "$2" "$3" && fail "$3 should be the same in $1 and $2"; }

# === 1. No record: choose, toggle, open help, close ========================================
new_run_dir first
start_launcher first && {
  shot 01_default
  press l640
  shot 02_press_640
  expect_changed 01_default 02_press_640 iRes640
  expect_same 01_default 02_press_640 iRes800 # the others are left as they are until the release
  release_at 900 700                          # far outside the dialog
  shot 03_released_elsewhere_640
  expect_changed 01_default 03_released_elsewhere_640 iRes800
  expect_same 02_press_640 03_released_elsewhere_640 iRes640

  press l32bpp # the depth toggles on the press
  shot 04_press_32bpp
  expect_changed 03_released_elsewhere_640 04_press_32bpp i32bpp
  release_at 5 5

  press lVideo # full screen toggles on the release
  shot 05_press_video
  expect_same 04_press_32bpp 05_press_video iWindow
  release_at 5 5
  shot 06_windowed
  expect_changed 05_press_video 06_windowed iWindow

  press lHelp
  shot 07_press_help
  expect_changed 06_windowed 07_press_help iHelp
  release_at $(centre lHelp)
  shot 08_after_help
  expect_same 06_windowed 08_after_help iHelp
  for _ in $(seq 50); do [ -s "$run/browser.log" ] && break; sleep 0.1; done
  check_eq "help page opened" "$(cat "$run/browser.log" 2>/dev/null)" "$run/gamedata/html/page1.htm"

  "$xclose" "$win"
  wait_exit first
  check_eq "close: exit status" "$status" 0
  check_eq "close: record" "$(record_of "$run/gamedata/vsetup.dat")" \
    "128 2 0 0 224 1 0 0 32 0 0 0 0 0 0 0 2 0 0 0"
  # Every press clicked: the disk audio driver has written more than silence.
  [ -n "$(od -An -tx1 -v "$run/audio.raw" 2>/dev/null | tr -d ' 0\n' | head -c1)" ] ||
    fail "no click was heard"
}

# === 2. A record: it is shown; Start writes the choice before the game starts ==============
new_run_dir start
printf '\x00\x04\x00\x00\x00\x03\x00\x00\x10\x00\x00\x00\x01\x00\x00\x00\x04\x00\x00\x00' \
  >"$run/gamedata/vsetup.dat"
start_launcher start && {
  shot 11_record_1024
  expect_changed 01_default 11_record_1024 iRes1024
  click l320
  shot 12_chose_320
  press lStart
  shot 13_press_start
  expect_changed 12_chose_320 13_press_start iStart
  release_at $(centre lStart)
  wait_exit start
  check_eq "start: exit status" "$status" 0
  for _ in $(seq 50); do [ -s "$run/hxd_saw.txt" ] && break; sleep 0.1; done
  check_eq "start: the game saw" "$(cat "$run/hxd_saw.txt" 2>/dev/null)" \
    "64 1 0 0 200 0 0 0 16 0 0 0 1 0 0 0 1 0 0 0"
  check_eq "start: game's working directory" "$(cat "$run/hxd_cwd.txt" 2>/dev/null)" "$run"
  [ -e "$run/hxd_done.txt" ] && fail "the game should still be running when the launcher has ended"
  for _ in $(seq 40); do [ -e "$run/hxd_done.txt" ] && break; sleep 0.1; done
  [ -e "$run/hxd_done.txt" ] || fail "the game did not outlive the launcher"
}

# === 3. A record with mode 7: message on opening, an all-zero record on close ================
new_run_dir badmode
printf '\x20\x03\x00\x00\x58\x02\x00\x00\x10\x00\x00\x00\x01\x00\x00\x00\x07\x00\x00\x00' \
  >"$run/gamedata/vsetup.dat"
start_launcher badmode && {
  shot 21_mode_7
  "$xclose" "$win"
  wait_exit badmode
  check_eq "mode 7: exit status" "$status" 0
  check_eq "mode 7: messages" "$(grep -c "Error in Setup Application, video mode invalid" "$run/stderr.txt")" 2
  check_eq "mode 7: record" "$(record_of "$run/gamedata/vsetup.dat")" \
    "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"
}

# === 4. The record cannot be created: message and exit code 1 ================================
new_run_dir nowrite
rm -rf "$run/gamedata/vsetup.dat"
mkdir -p "$run/gamedata/vsetup.dat" # a directory where the file must go
start_launcher nowrite && {
  "$xclose" "$win"
  wait_exit nowrite
  check_eq "no record: exit status" "$status" 1
  grep -q "Disk read/write error, can't create video setup file" "$run/stderr.txt" ||
    fail "no message about the record"
}

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; screenshots in $art"
  exit 1
fi
echo "launcher dialog: all checks passed; screenshots in $art"
