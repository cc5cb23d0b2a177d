#!/usr/bin/env bash
# Under a window manager: Alt+Enter turns the game's window into a full screen that keeps the
# picture's shape (black bars on a wider screen) and back into the window, while the game keeps
# running; a window resized to another shape keeps the picture's shape too. Then the same with
# the desktop full screen of the options file, at the start.
. "$(dirname "$0")/lib.sh"
e2e_init shell_alt_enter
command -v openbox >/dev/null || { e2e_log "openbox is not installed: skipped"; exit 77; }
e2e_start_xvfb 1280x720x24
openbox >"$E2E_TMP/openbox.log" 2>&1 &
wm=$!
# The manager is ready once it owns the screen's manager selection.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
e2e_make_rundir

# fullscreen_state ID: 1 when the manager shows the window full screen.
fullscreen_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -c _NET_WM_STATE_FULLSCREEN; }
# column_mean SHOT X WIDTH: mean brightness of a strip of the picture's full height.
column_mean() {
  convert "$1" -crop "$3x$(identify -format %h "$1")+$2+0" +repage -format '%[fx:mean>0.02]' info:
}
# wait_geometry ID "W H": the window's client area reaches that size and is shown (the manager
# unmaps and maps it again while it puts its frame around it or takes it away).
wait_geometry() {
  local i got=""
  for i in $(seq 100); do
    got=$(e2e_window_geometry "$1")
    if [ "${got% * *}" = "$2" ] && xwininfo -id "$1" | grep -q IsViewable; then return 0; fi
    sleep 0.1
  done
  e2e_fail "window $1 is $got, not $2"
}

# frames_run ID: the window's picture changed three times. A window the manager is still putting
# into or out of its frame cannot be read for a moment: that is tried again.
frames_run() {
  local i rc=2
  for i in $(seq 50); do
    e2e_x_frames "$1" changes 3 30 2>/dev/null
    rc=$?
    [ "$rc" = 2 ] || break
    sleep 0.2
  done
  [ "$rc" = 0 ] || e2e_fail "the picture of window $1 did not change (the game stands still?)"
  e2e_log "ok: the game keeps drawing"
}

e2e_write_vsetup 640 480 16 0 2
e2e_start hxd
e2e_wait_window Hexadrome
win=$E2E_WIN
wait_geometry "$win" "640 480"
e2e_expect_eq "$(fullscreen_state "$win")" 0 "a window at the start"
e2e_wait_screen alt_enter_window 'mean>0.05' "a drawn picture" 60

e2e_key "$win" alt+Return
for _ in $(seq 100); do [ "$(fullscreen_state "$win")" = 1 ] && break; sleep 0.1; done
e2e_expect_eq "$(fullscreen_state "$win")" 1 "full screen after Alt+Enter"
wait_geometry "$win" "1280 720"
frames_run "$win"
# 640 x 480 keeps its shape on the 16:9 screen: 960 x 720 from x = 160, black beside it.
e2e_wait_screen alt_enter_full_screen 'mean>0.05' "the full-screen picture" 60 "" root
e2e_expect_eq "$(column_mean "$E2E_SHOT" 20 120)" 0 "black bar on the left"
e2e_expect_eq "$(column_mean "$E2E_SHOT" 1140 120)" 0 "black bar on the right"
e2e_expect_eq "$(column_mean "$E2E_SHOT" 300 680)" 1 "the picture between the bars"

e2e_key "$win" alt+Return
for _ in $(seq 100); do [ "$(fullscreen_state "$win")" = 0 ] && break; sleep 0.1; done
e2e_expect_eq "$(fullscreen_state "$win")" 0 "a window again after the second Alt+Enter"
wait_geometry "$win" "640 480"
frames_run "$win"
e2e_still_running || e2e_fail "the game ended after the switches"

# A wider window (with its frame still on the screen): the picture keeps 4:3, 747 x 560 from
# x = 226.
xdotool windowsize "$win" 1200 560
wait_geometry "$win" "1200 560"
frames_run "$win"
e2e_wait_screen alt_enter_resized 'mean>0.03' "the resized window's picture" 60 "" "$win"
e2e_expect_eq "$(column_mean "$E2E_SHOT" 20 200)" 0 "black bar left of the resized picture"
e2e_expect_eq "$(column_mean "$E2E_SHOT" 990 200)" 0 "black bar right of the resized picture"
e2e_expect_eq "$(column_mean "$E2E_SHOT" 300 600)" 1 "the resized picture"
e2e_close_window "$win"
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status after closing"

# Desktop full screen from the start, with no mode switch and no question; Alt+Enter gives the
# window of the mode.
printf 'version = 1\ndisplay.fullscreen = desktop\n' >"$E2E_RUN/gamedata/options.cfg"
e2e_write_vsetup 800 600 16 1 3
export HXD_MESSAGEBOX_ANSWER=no
e2e_start hxd
e2e_wait_window Hexadrome
win=$E2E_WIN
wait_geometry "$win" "1280 720"
for _ in $(seq 100); do [ "$(fullscreen_state "$win")" = 1 ] && break; sleep 0.1; done
e2e_expect_eq "$(fullscreen_state "$win")" 1 "desktop full screen at the start"
frames_run "$win"
e2e_key "$win" alt+Return
wait_geometry "$win" "800 600"
e2e_expect_eq "$(fullscreen_state "$win")" 0 "the mode's window after Alt+Enter"
frames_run "$win"
e2e_close_window "$win"
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status after the desktop full screen"
if grep -q "Fullscreen mode not supported" "$E2E_ERR"; then e2e_fail "the mode question was asked"; fi
kill "$wm" 2>/dev/null
e2e_pass
