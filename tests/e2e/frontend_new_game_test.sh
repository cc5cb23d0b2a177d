#!/usr/bin/env bash
# A whole run through the front end with the keyboard: the logo and the title, the menu, a new
# player typed in and put into the first save slot, the level intro, the level itself, Escape back
# to the menu, the same player loaded again (after which Escape no longer resumes) and Exit Game. The screens are kept as pictures; the files the game wrote show that
# the name and the slot arrived.
. "$(dirname "$0")/lib.sh"
e2e_init frontend_new_game
e2e_start_xvfb
e2e_make_rundir
e2e_write_vsetup 640 480 32 0 2
gamedata=$(find "$E2E_RUN" -maxdepth 1 -iname gamedata -type d | head -n1)
rm -f "$gamedata"/*.[sS][gG][sS]

# One menu key, and the time for the menu to take it before the next.
tap() { e2e_menu_tap "$E2E_WIN" "$1"; }
shot() { e2e_screenshot "frontend_$1" "$E2E_WIN"; }
# The mean brightness of the last picture, 0..1.
brightness() { convert "$E2E_SHOT" -colorspace Gray -format '%[fx:mean]' info:; }

e2e_start hxd
e2e_wait_window Hexadrome
e2e_focus "$E2E_WIN"

# The sequences run in game time, which a loaded machine stretches: each screen is waited for.
# The logo grows in for two seconds on white and then rests; the title replaces it on a dark
# scene and rests in turn; then the menu, whose backdrop never stops turning. At rest means still
# for 1.5 s: a loaded machine can show one picture for a while in the middle of the growth, as a
# frame after a pass longer than a third of a second moves nothing.
e2e_wait_screen frontend_logo 'mean>0.8 && mean<0.99' "the logo at rest on white" 90 1500
e2e_expect_eq "$(convert "$E2E_SHOT" -format '%[fx:mean>0.8]' info:)" 1 "the logo stands on white"
# (Not the bare white frame before the logo is drawn, nor the black frames between the two.)
e2e_wait_screen frontend_title 'mean<0.6 && mean>0.02' "the title at rest" 90 1500
e2e_expect_eq "$(convert "$E2E_SHOT" -format '%[fx:mean<0.6]' info:)" 1 "the title follows on a dark scene"
# The resting title changes no more until it ends; the menu then moves on every frame.
e2e_wait_frames 6 90
shot menu_main
e2e_still_running || e2e_fail "the game ended before the menu"

tap Return                       # New Game
shot menu_name_empty
xdotool keydown shift; tap a; xdotool keyup shift
tap n
tap n
shot menu_name_entry
tap Return                       # Enter: Start Game is highlighted
tap Return                       # Start Game: the slot list, Go Back highlighted
tap Down                         # from Go Back round to the first slot
shot menu_slot_select
tap Return                       # the first slot: the level starts
# The level loads behind a still wait screen, a black frame follows, then the intro grows in and
# rests on a lit panel.
e2e_wait_frames 3 90
e2e_wait_screen frontend_level_intro 'mean>0.05' "the level intro at rest" 90 1500
e2e_still_running || e2e_fail "the game ended at the level start"
# The intro ends and the level runs.
e2e_wait_frames 30 90
shot level
level_brightness=$(brightness)
e2e_expect_eq "$(convert "$E2E_SHOT" -format '%[fx:mean>0.05]' info:)" 1 "the level is drawn"

tap Escape                       # the menu takes over at once
shot menu_after_escape
menu_brightness=$(brightness)

# Load Game and Ann chosen again: the player in play was replaced by the slot's, so Escape must
# not resume the paused level any more.
tap Down                         # Load Game
tap Return
tap Return                       # Ann, the first slot: the level choice
tap Escape
shot menu_escape_after_load
# The picture is the menu's (a dark scene), not the level's (a bright city): its brightness is
# nearer the menu's than the level's.
now=$(brightness)
e2e_log "brightness $now, menu $menu_brightness, level $level_brightness"
e2e_expect_eq "$(awk -v b="$now" -v m="$menu_brightness" -v l="$level_brightness" \
  'BEGIN { d = b - m; e = b - l; print (d * d < e * e) ? 1 : 0 }')" 1 \
  "Escape stays in the menu once another player was chosen"
tap Up                           # Back
tap Return                       # the player list
tap Up                           # Go Back
tap Return                       # Main, Load Game highlighted
tap Up                           # New Game
tap Up                           # from New Game round to Exit Game
tap Return
shot menu_exit_confirm
# Yes: the game ends on the frame that takes it, so nothing is left to watch after the tap.
xdotool keydown Return sleep 0.1 keyup Return
e2e_wait_exit 15
e2e_expect_eq "$E2E_STATUS" 0 "exit status after Exit Game"

ginfo=$(find "$gamedata" -maxdepth 1 -iname ginfo.sgs | head -n1)
[ -n "$ginfo" ] || e2e_fail "no ginfo.sgs written"
e2e_expect_eq "$(stat -c %s "$ginfo")" 360 "ginfo.sgs holds five slots"
e2e_expect_eq "$(dd if="$ginfo" bs=1 skip=37 count=3 2>/dev/null)" "Ann" "the typed name is in the first slot"
e2e_expect_eq "$(od -An -tu1 -j0 -N1 "$ginfo" | tr -d ' ')" 1 "the first slot is in use"
e2e_expect_eq "$(dd if="$ginfo" bs=1 skip=109 count=5 2>/dev/null)" "EMPTY" "the second slot stays empty"
ghscr=$(find "$gamedata" -maxdepth 1 -iname ghscr.sgs | head -n1)
[ -n "$ghscr" ] || e2e_fail "no ghscr.sgs written"
# Ann's score of 0 stays below the five, but leaving with a player in play submits it: the table
# is read (and, missing, made) only then.
e2e_expect_eq "$(stat -c %s "$ghscr")" 100 "ghscr.sgs holds five entries"
e2e_expect_in "$E2E_ERR" "HiScore loading failed" "the score was submitted on leaving"
gsetup=$(find "$gamedata" -maxdepth 1 -iname gsetup.sgs | head -n1)
e2e_expect_eq "$(od -An -tu1 "$gsetup" | tr -s ' ' | sed 's/^ //')" "1 0 1 1" "options written at exit"
e2e_expect_in "$E2E_ERR" "Game setup loading failed" "the missing setup file was reported"
e2e_pass
