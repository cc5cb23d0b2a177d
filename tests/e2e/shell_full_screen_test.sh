#!/usr/bin/env bash
# Full screen: a mode the display offers (Xvfb has only 1024 x 768) gives a borderless window of
# exactly that size at the top left; a mode it lacks asks whether to go windowed: No ends with
# status 1, Yes opens a window of the same client size.
. "$(dirname "$0")/lib.sh"
e2e_init shell_full_screen
e2e_start_xvfb
e2e_make_rundir

e2e_write_vsetup 1024 768 32 1 4
e2e_start hxd
e2e_wait_window Hexadrome
e2e_expect_eq "$(e2e_window_geometry "$E2E_WIN")" "1024 768 0 0" "full-screen window"
sleep 0.5
e2e_screenshot shell_full_screen_1024x768
e2e_close_window "$E2E_WIN"
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status after closing the full-screen window"

e2e_write_vsetup 800 600 16 1 3
export HXD_MESSAGEBOX_ANSWER=no
e2e_start hxd
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 1 "exit status when windowed mode is declined"
e2e_expect_in "$E2E_ERR" "Question: Fullscreen mode not supported by hardware / drivers." "question on stderr"
e2e_expect_in "$E2E_ERR" "Try to start in windowed mode instead?" "second line of the question"

export HXD_MESSAGEBOX_ANSWER=yes
e2e_start hxd
e2e_wait_window Hexadrome
e2e_expect_eq "$(e2e_window_geometry "$E2E_WIN")" "800 600 0 0" "windowed after Yes"
e2e_close_window "$E2E_WIN"
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status of the windowed fallback"
e2e_pass
