#!/usr/bin/env bash
# A windowed 640 x 480 record gives a client area of exactly 640 x 480 at the top left; the game
# draws into it; closing the window ends the game with status 0.
. "$(dirname "$0")/lib.sh"
e2e_init shell_window
e2e_start_xvfb
e2e_make_rundir
e2e_write_vsetup 640 480 16 0 2
e2e_start hxd
e2e_wait_window Hexadrome
e2e_expect_eq "$(e2e_window_geometry "$E2E_WIN")" "640 480 0 0" "client area and position"
sleep 1
e2e_still_running || e2e_fail "the game ended on its own"
# The first frame is black; the white of the logo follows as soon as the game runs.
e2e_wait_screen shell_window_640x480 'mean>0.05' "a drawn picture" 60
lit=$(convert "$E2E_SHOT" -format '%[fx:mean>0.05]' info:)
e2e_expect_eq "$lit" 1 "the window shows a drawn picture"
e2e_close_window "$E2E_WIN"
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status after closing"
e2e_window_gone Hexadrome || e2e_fail "window still there after exit"
e2e_pass
