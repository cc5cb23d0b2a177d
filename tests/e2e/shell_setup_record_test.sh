#!/usr/bin/env bash
# The video setup record: a missing file stops the game with its message (a real dialog, answered
# with Return) and status 20; an empty file is read as all zeros and gives a tiny window; a width
# at the top of the 32-bit range is refused by window creation (status 20), never an overflow.
. "$(dirname "$0")/lib.sh"
e2e_init shell_setup_record
e2e_start_xvfb
e2e_make_rundir
find "$E2E_RUN" -maxdepth 2 -iname vsetup.dat -delete

unset HXD_MESSAGEBOX_ANSWER
e2e_start hxd
e2e_wait_window ERROR
e2e_screenshot shell_missing_setup_dialog
e2e_key "$E2E_WIN" Return
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 20 "exit status without vsetup.dat"
e2e_expect_in "$E2E_ERR" "ERROR: Video setup file vsetup.dat could not be loaded" "message on stderr"
[ -z "$(e2e_find_window Hexadrome)" ] || e2e_fail "a game window was created"

export HXD_MESSAGEBOX_ANSWER=ok
mkdir -p "$E2E_RUN/gamedata"
: > "$E2E_RUN/gamedata/vsetup.dat"
e2e_start hxd
e2e_wait_window Hexadrome
e2e_expect_eq "$(e2e_window_geometry "$E2E_WIN" | cut -d' ' -f1,2)" "1 1" "window of an empty record"
sleep 1
e2e_still_running || e2e_fail "the game ended with an empty record"
e2e_close_window "$E2E_WIN"
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status after closing the tiny window"

# 2147483647 x 600, 16 bpp, windowed, mode 3
printf '\xff\xff\xff\x7f\x58\x02\x00\x00\x10\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00' \
  > "$E2E_RUN/gamedata/vsetup.dat"
e2e_start hxd
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 20 "exit status of a window too wide to create"
e2e_expect_in "$E2E_ERR" "Couldn't Create Window!" "message on stderr"
e2e_pass
