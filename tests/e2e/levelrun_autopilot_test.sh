#!/usr/bin/env bash
# The autopilot plays level 1 in the level runner through the player's keys for 24 seconds of
# game time: it must collect power cubes, keep the craft on open ground and end normally. A
# screenshot of the HUD in play is kept as an artefact. With a fixed seed the same run again must
# play out the same: a level load's seed, and a bot acting on frames that ran, make it repeatable.
. "$(dirname "$0")/lib.sh"
e2e_init levelrun_autopilot
e2e_start_xvfb
e2e_make_rundir

out="$E2E_TMP/autopilot.out"
(cd "$E2E_RUN" && "$HXD_LEVELRUN" --level 1 --size 320x240 --autopilot --frames 1200 --seed 7 \
    --shot 1199 --out "$HXD_ARTIFACT_DIR") >"$out" 2>"$E2E_TMP/autopilot.err"
status=$?
e2e_expect_eq "$status" 0 "runner exit status"
e2e_expect_in "$out" "level 1 loaded" "level 1 loads"
e2e_expect_in "$out" "craft off open ground in 0 frames" "the craft stays on open ground"
cubes=$(awk '/^autopilot: cubes/ { gsub(",", "", $3); print $3 }' "$out")
[ -n "${cubes:-}" ] || e2e_fail "no autopilot report"
[ "$cubes" -ge 1 ] || e2e_fail "the autopilot collected no power cube in 1200 frames"
[ -s "$HXD_ARTIFACT_DIR/levelrun_l01_f01199.png" ] || e2e_fail "screenshot of frame 1199 missing"

again="$E2E_TMP/autopilot_again.out"
(cd "$E2E_RUN" && "$HXD_LEVELRUN" --level 1 --size 320x240 --autopilot --frames 1200 --seed 7) \
    >"$again" 2>"$E2E_TMP/autopilot_again.err"
e2e_expect_eq "$?" 0 "second run exit status"
first_run=$(grep -E "^(autopilot|craft start|in play)" "$out")
second_run=$(grep -E "^(autopilot|craft start|in play)" "$again")
[ -n "$first_run" ] && [ "$first_run" = "$second_run" ] ||
  e2e_fail "the same seed played out differently: $(diff <(echo "$first_run") <(echo "$second_run") | tr '\n' ' ')"
grep -E "^(autopilot|frames)" "$out" | sed "s/^/[levelrun_autopilot] /" >&2
e2e_pass
