#!/usr/bin/env bash
# The launcher under its own Xvfb, driven with real mouse events from xdotool in temporary run
# directories: choices, the record written on close and on Start, the help page, a stand-in game,
# the error paths. Screenshots of each state go to $HXD_ARTIFACT_DIR/launcher/.
. "$(dirname "$0")/lib.sh"
e2e_init launcher_dialog
e2e_start_xvfb
art=$HXD_ARTIFACT_DIR/launcher
mkdir -p "$art"
for tool in xdotool xwininfo import compare od sox; do
  command -v $tool >/dev/null || e2e_fail "missing $tool"
done

check_eq() { e2e_expect_eq "$2" "$3" "$1"; }
fail() { e2e_fail "$*"; }

# A run directory like the game's, with a click sound, help pages, a recording browser and a
# stand-in game that notes what it saw of the record and that it outlived the launcher.
new_run_dir() {
  e2e_make_rundir
  run=$E2E_TMP/$1
  mv "$E2E_RUN" "$run"
  E2E_RUN=$run
  data=$(find "$run" -maxdepth 1 -iname gamedata -type d | head -n1)
  [ -n "$data" ] || { data=$run/gamedata; mkdir -p "$data"; }
  find "$data" -maxdepth 1 -iname vsetup.dat -exec rm -rf {} +
  if [ -z "$(find "$data" -ipath '*/wav/sclick.wav' | head -n1)" ]; then
    mkdir -p "$data/wav"
    sox -n -r 22050 -b 16 -c 1 "$data/wav/sclick.wav" synth 0.08 sine 900 2>/dev/null
  fi
  html=$(find "$data" -maxdepth 1 -iname html -type d | head -n1)
  [ -n "$html" ] || { html=$data/html; mkdir -p "$html"; }
  for p in 1 2 3; do [ -e "$html/page$p.htm" ] || echo "<p>page $p" >"$html/page$p.htm"; done
  mkdir -p "$run/xdg"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/browser.log"\n' "$run" >"$run/browser"
  rm -f "$run/hxd"
  cat >"$run/hxd" <<'GAME'
#!/bin/sh
od -An -tu1 -v gamedata/vsetup.dat | tr -s ' \n' ' ' | sed 's/^ //; s/ $//' > hxd_saw.txt
pwd > hxd_cwd.txt
sleep 3
echo done > hxd_done.txt
GAME
  chmod +x "$run/browser" "$run/hxd"
}

record_of() { od -An -tu1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# Starts the launcher in $run with the recording browser, no desktop environment in the way and
# the disk audio driver; sets win, wx, wy (the client area's screen position).
start_launcher() {
  export BROWSER=$run/browser XDG_DATA_HOME=$run/xdg XDG_DATA_DIRS=$run/xdg XDG_CONFIG_HOME=$run/xdg \
    XDG_CONFIG_DIRS=$run/xdg SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$run/audio.raw
  unset XDG_CURRENT_DESKTOP DESKTOP_SESSION
  e2e_start hxlaunch
  e2e_wait_window "Hexadrome "
  win=$E2E_WIN
  for _ in $(seq 50); do xwininfo -id "$win" | grep -q IsViewable && break; sleep 0.05; done
  local w h
  read -r w h wx wy <<<"$(e2e_window_geometry "$win")"
  check_eq "$1: client size" "${w}x$h" "401x299"
  check_eq "$1: centred" "$wx,$wy" "$(((1024 - 401) / 2)),$(((768 - 299) / 2))"
  sleep 0.3
}

wait_exit() {
  e2e_wait_exit
  status=$E2E_STATUS
  cp "$E2E_ERR" "$run/stderr.txt"
}

shot() {
  sleep 0.3
  import -window "$win" "$art/$1.png" || fail "screenshot $1"
}

# Label centres on the screen.
centre() {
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

# Image rectangles as crop geometries, to tell whether a picture changed between two shots.
geometry() {
  case $1 in
    iRes320) echo 105x21+34+62 ;; iRes640) echo 105x21+34+85 ;; iRes800) echo 106x21+34+108 ;;
    iRes1024) echo 106x21+34+131 ;; i32bpp) echo 71x19+55+159 ;; iWindow) echo 77x38+79+186 ;;
    iHelp) echo 139x35+201+44 ;; iStart) echo 140x40+231+227 ;;
  esac
}
differs() { # shotA shotB image: succeeds when the image's area differs
  local n
  n=$(compare -metric AE -extract "$(geometry "$3")" "$art/$1.png" "$art/$2.png" null: 2>&1)
  [ "${n%% *}" != "0" ]
}
# B is always the latest shot: while the dialog may still be catching up, it is taken again.
expect_changed() {
  for _ in $(seq 100); do
    differs "$1" "$2" "$3" && return 0
    sleep 0.2
    import -window "$win" "$art/$2.png"
  done
  fail "$3 should differ between $1 and $2"
}
expect_same() { ! differs "$1" "$2" "$3" || fail "$3 should be the same in $1 and $2"; }
# B is taken again until the image is back to what it was in A.
expect_restored() {
  for _ in $(seq 100); do
    differs "$1" "$2" "$3" || return 0
    sleep 0.2
    import -window "$win" "$art/$2.png"
  done
  fail "$3 should be the same in $1 and $2"
}

# === 1. No record: choose, toggle, open help, close ===========================================
new_run_dir first
start_launcher first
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
expect_restored 06_windowed 08_after_help iHelp
for _ in $(seq 300); do [ -s "$run/browser.log" ] && break; sleep 0.1; done
# The page goes by its file:// URI (plain characters only in these folders).
check_eq "help page opened" "$(cat "$run/browser.log" 2>/dev/null)" "file://$html/page1.htm"

e2e_close_window "$win"
wait_exit
check_eq "close: exit status" "$status" 0
check_eq "close: record" "$(record_of "$data/vsetup.dat")" "128 2 0 0 224 1 0 0 32 0 0 0 0 0 0 0 2 0 0 0"
# Every press clicked: the disk audio driver has written more than silence.
[ -n "$(od -An -tx1 -v "$run/audio.raw" 2>/dev/null | tr -d ' 0\n' | head -c1)" ] ||
  fail "no click was heard"

# === 2. A record is shown; Start writes the choice before the game starts ======================
new_run_dir start
printf '\x00\x04\x00\x00\x00\x03\x00\x00\x10\x00\x00\x00\x01\x00\x00\x00\x04\x00\x00\x00' >"$data/vsetup.dat"
start_launcher start
shot 11_record_1024
expect_changed 01_default 11_record_1024 iRes1024
click l320
shot 12_chose_320
press lStart
shot 13_press_start
expect_changed 12_chose_320 13_press_start iStart
release_at $(centre lStart)
wait_exit
check_eq "start: exit status" "$status" 0
for _ in $(seq 300); do [ -s "$run/hxd_saw.txt" ] && break; sleep 0.1; done
check_eq "start: the game saw" "$(cat "$run/hxd_saw.txt" 2>/dev/null)" "64 1 0 0 200 0 0 0 16 0 0 0 1 0 0 0 1 0 0 0"
check_eq "start: the game's working directory" "$(cat "$run/hxd_cwd.txt" 2>/dev/null)" "$run"
[ ! -e "$run/hxd_done.txt" ] || fail "the game should still be running when the launcher has ended"
for _ in $(seq 300); do [ -e "$run/hxd_done.txt" ] && break; sleep 0.1; done
[ -e "$run/hxd_done.txt" ] || fail "the game did not outlive the launcher"

# === 3. A record with mode 7: a message on opening, an all-zero record on close ================
new_run_dir badmode
printf '\x20\x03\x00\x00\x58\x02\x00\x00\x10\x00\x00\x00\x01\x00\x00\x00\x07\x00\x00\x00' >"$data/vsetup.dat"
start_launcher badmode
shot 21_mode_7
e2e_close_window "$win"
wait_exit
check_eq "mode 7: exit status" "$status" 0
check_eq "mode 7: messages" "$(grep -c "Error in Setup Application, video mode invalid" "$run/stderr.txt")" 2
check_eq "mode 7: record" "$(record_of "$data/vsetup.dat")" "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"

# === 4. The record cannot be created: a message and exit code 1 ===============================
new_run_dir nowrite
mkdir -p "$data/vsetup.dat" # a directory where the file must go
start_launcher nowrite
e2e_close_window "$win"
wait_exit
check_eq "unwritable record: exit status" "$status" 1
e2e_expect_in "$run/stderr.txt" "Disk read/write error, can't create video setup file" "message about the record"

# === 5. No game to start: an error naming it and exit code 1, not a silent end ===============
new_run_dir nogame
rm -f "$run/hxd"
start_launcher nogame
click lStart
wait_exit
check_eq "no game: exit status" "$status" 1
e2e_expect_in "$run/stderr.txt" "The game could not be started: ./hxd" "message naming the game"
e2e_expect_in "$run/stderr.txt" "Error" "the message box's caption"

# === 6. No display: a message instead of an invisible dialog =================================
new_run_dir nodisplay
(cd "$run" && env -u DISPLAY -u WAYLAND_DISPLAY ./hxlaunch >/dev/null 2>"$run/stderr.txt")
check_eq "no display: exit status" "$?" 20
e2e_expect_in "$run/stderr.txt" "Window could not be created" "message about the window"
[ -z "$(find "$run" -maxdepth 2 -iname vsetup.dat)" ] || fail "no display: a record was written"

e2e_pass
