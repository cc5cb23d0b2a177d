#!/usr/bin/env bash
# A generic software renderer (Mesa's softpipe) is refused: the INITIALIZATION ERROR dialog, then
# exit code -55, seen by the parent as 201. No frame is drawn first.
. "$(dirname "$0")/lib.sh"
e2e_init shell_software_renderer
e2e_start_xvfb
e2e_make_rundir
e2e_write_vsetup 640 480 16 0 2
unset HXD_MESSAGEBOX_ANSWER
export GALLIUM_DRIVER=softpipe
e2e_start hxd
e2e_wait_window "INITIALIZATION ERROR"
e2e_screenshot shell_software_renderer_dialog
e2e_key "$E2E_WIN" Return
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 201 "exit status (-55)"
e2e_expect_in "$E2E_ERR" "INITIALIZATION ERROR: Game could not be started: Hardware acceleration not available, refer to HELP topic for further details." "message on stderr"
e2e_pass
