#!/usr/bin/env bash
# The autopilot plays level 1 in the level runner through the player's keys for 40 seconds of
# game time: it must collect power cubes, keep the craft on open ground and end normally. A
# screenshot of the HUD in play is kept as an artefact.
. "$(dirname "$0")/lib.sh"
e2e_init levelrun_autopilot
e2e_start_xvfb
e2e_make_rundir

out="$E2E_TMP/autopilot.out"
(cd "$E2E_RUN" && "$HXD_LEVELRUN" --level 1 --size 320x240 --autopilot --frames 2000 --shot 1999 \
    --out "$HXD_ARTIFACT_DIR") >"$out" 2>"$E2E_TMP/autopilot.err"
status=$?
e2e_expect_eq "$status" 0 "runner exit status"
e2e_expect_in "$out" "level 1 loaded" "level 1 loads"
e2e_expect_in "$out" "craft off open ground in 0 frames" "the craft stays on open ground"
cubes=$(awk '/^autopilot: cubes/ { gsub(",", "", $3); print $3 }' "$out")
[ -n "${cubes:-}" ] || e2e_fail "no autopilot report"
[ "$cubes" -ge 1 ] || e2e_fail "the autopilot collected no power cube in 2000 frames"
[ -s "$HXD_ARTIFACT_DIR/levelrun_l01_f01999.png" ] || e2e_fail "screenshot of frame 1999 missing"
grep -E "^(autopilot|frames)" "$out" | sed "s/^/[levelrun_autopilot] /" >&2
e2e_pass
