#!/usr/bin/env bash
# With no display at all the game does not fall back to an invisible driver: the window cannot be
# made, "Couldn't Create Window!" goes to stderr and the status is 20. SDL's offscreen driver,
# chosen explicitly, makes a window whose single-buffered format the pixel-format check refuses.
. "$(dirname "$0")/lib.sh"
e2e_init shell_no_display
e2e_make_rundir
e2e_write_vsetup 640 480 16 0 2
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
e2e_start hxd
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 20 "exit status without a display"
e2e_expect_in "$E2E_ERR" "Error: Couldn't Create Window!" "message on stderr"

export SDL_VIDEODRIVER=offscreen
e2e_start hxd
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 20 "exit status with a single-buffered format"
e2e_expect_in "$E2E_ERR" "Error: Acquired pixel format isn't double buffered!" "pixel format message"
e2e_pass
