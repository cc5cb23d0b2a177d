#!/usr/bin/env bash
# The controls as a player meets them, with an options file that moves one binding: the menu
# moves with the new key, W, A, S and D still type into the name (they also steer), P pauses the
# level (the picture stands still, dimmed, with its label) and resumes it, and the options file
# the player wrote is left as it was.
. "$(dirname "$0")/lib.sh"
e2e_init controls
e2e_start_xvfb
e2e_make_rundir
e2e_write_vsetup 640 480 32 0 2
gamedata=$(find "$E2E_RUN" -maxdepth 1 -iname gamedata -type d | head -n1)
rm -f "$gamedata"/*.[sS][gG][sS]
# J moves the menu down in place of the arrow (and by its place on the keyboard: J on every layout).
printf 'version = 1\n# moved by hand\nbind.down = key:J\n' >"$gamedata/options.cfg"
cp "$gamedata/options.cfg" "$E2E_TMP/options.before"

tap() { e2e_menu_tap "$E2E_WIN" "$1"; }
brightness() { convert "$E2E_SHOT" -colorspace Gray -format '%[fx:mean]' info:; }

e2e_start hxd
e2e_wait_window Hexadrome
e2e_focus "$E2E_WIN"
e2e_wait_screen controls_logo 'mean>0.8 && mean<0.99' "the logo at rest on white" 90 1500
e2e_wait_screen controls_title 'mean<0.6 && mean>0.02' "the title at rest" 90 1500
e2e_wait_frames 6 90

tap Return                       # New Game
for k in w a s d; do tap "$k"; done
tap Return                       # Enter: Start Game
tap Return                       # the slot list, Go Back highlighted
tap j                            # round to the first slot, with the moved key
tap Return                       # the level starts
e2e_wait_frames 3 90
e2e_wait_screen controls_level_intro 'mean>0.05' "the level intro at rest" 90 1500
e2e_wait_frames 30 90
e2e_screenshot controls_level "$E2E_WIN"
level=$(brightness)

# Pause: the picture stops, dimmed, until P again.
xdotool keydown p sleep 0.1 keyup p
e2e_wait_still 1500 30
e2e_screenshot controls_paused "$E2E_WIN"
paused=$(brightness)
e2e_log "brightness in play $level, paused $paused"
e2e_expect_eq "$(awk -v p="$paused" -v l="$level" 'BEGIN { print (p < 0.75 * l) ? 1 : 0 }')" 1 \
  "the paused picture is dimmed"
sleep 1
e2e_x_frames "$E2E_WIN" changes 2 1 2>/dev/null && e2e_fail "the picture changed while paused"
xdotool keydown p sleep 0.1 keyup p
e2e_wait_frames 10 30
e2e_still_running || e2e_fail "the game ended after the pause"

tap Escape                       # the menu, on New Game
for i in 1 2 3 4; do tap j; done # down to Exit Game with the moved key
tap Return
xdotool keydown Return sleep 0.1 keyup Return
e2e_wait_exit 15
e2e_expect_eq "$E2E_STATUS" 0 "Exit Game reached with the moved key"

ginfo=$(find "$gamedata" -maxdepth 1 -iname ginfo.sgs | head -n1)
[ -n "$ginfo" ] || e2e_fail "no ginfo.sgs written"
e2e_expect_eq "$(dd if="$ginfo" bs=1 skip=37 count=4 2>/dev/null)" "wasd" "W, A, S, D typed the name"
cmp -s "$gamedata/options.cfg" "$E2E_TMP/options.before" || e2e_fail "the options file was rewritten"
e2e_log "ok: the options file is as the player wrote it"
e2e_pass
