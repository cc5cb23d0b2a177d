#!/usr/bin/env bash
# The game window stays within the largest picture the renderer can hold. Resized from outside
# (no window manager holds a resize to the size hints) to 32767 x 32767, or far too wide, the
# game brings its window back within 8192 x 8192 and goes on drawing. A video setup record asking
# for a larger window is refused as a window that cannot be created.
. "$(dirname "$0")/lib.sh"
e2e_init shell_window_limits
e2e_start_xvfb
e2e_make_rundir
limit=8192

e2e_write_vsetup 320 200 32 0 1
e2e_start hxd
e2e_wait_window Hexadrome
sleep 1
e2e_still_running || e2e_fail "the game ended on its own"

# The game puts a size back at its next pass; a pass drawing a picture of the largest size takes
# a while under a software renderer on a loaded machine, so each size is waited for.
for size in "40000 200" "200 65535" "32767 32767"; do
  # shellcheck disable=SC2086
  xdotool windowsize "$E2E_WIN" $size 2>/dev/null
  for _ in $(seq 300); do
    read -r w h _ _ <<<"$(e2e_window_geometry "$E2E_WIN")"
    [ "$w" -le $limit ] && [ "$h" -le $limit ] && break
    e2e_still_running || break
    sleep 0.1
  done
  e2e_still_running || e2e_fail "resized to $size: the game ended ($(tail -n 3 "$E2E_ERR"))"
  [ "$w" -le $limit ] && [ "$h" -le $limit ] || e2e_fail "resized to $size: the window is ${w}x$h"
  e2e_log "ok: resized to $size, the window is ${w}x$h"
done
xdotool windowsize "$E2E_WIN" 320 200
e2e_wait_frames 2 120
e2e_still_running || e2e_fail "the game ended after the resizes"
e2e_close_window "$E2E_WIN"
e2e_wait_exit
e2e_expect_eq "$E2E_STATUS" 0 "exit status after the resizes"

# A record asking for more than the largest window: no window, the failure's exit status.
e2e_write_vsetup 30000 30000 32 0 1
e2e_start hxd
e2e_wait_exit 60
e2e_expect_eq "$E2E_STATUS" 20 "exit status of a 30000 x 30000 record"
e2e_expect_in "$E2E_ERR" "larger than the largest window" "the reason on stderr"
e2e_pass
