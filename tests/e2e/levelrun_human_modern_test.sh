#!/usr/bin/env bash
# The human-speed player plays level 1 on the Modern difficulty in the level runner for 40
# seconds of game time: it ends normally with its report, keeps the craft on open ground, and
# the same seed plays out the same (its aim noise comes from a generator state of its own, so
# the game's sequence is untouched). The run is recorded; the demo plays back in step although
# the runner is told Classic, since a demo plays with the difficulty it holds. A Classic demo
# played where Modern is chosen stays in step too (a demo from before the difficulty holds
# Classic in the same bytes). Frames of the start's grace, in which the craft blinks, are kept as
# artefacts.
. "$(dirname "$0")/lib.sh"
e2e_init levelrun_human_modern
e2e_start_xvfb
e2e_make_rundir

frames=1000
run() {  # NAME ARGS...: one run of the runner, its output in $E2E_TMP/NAME.out
  local name=$1
  shift
  (cd "$E2E_RUN" && "$HXD_LEVELRUN" --offscreen --level 1 --size 160x120 "$@") \
    >"$E2E_TMP/$name.out" 2>"$E2E_TMP/$name.err"
}

run modern --human --difficulty modern --seed 5 --frames $frames --record "$E2E_TMP/modern.hxdemo" \
  --shot 20,21,22,23,24,25 --out "$E2E_TMP"
e2e_expect_eq "$?" 0 "human player on Modern: exit status"
out="$E2E_TMP/modern.out"
e2e_expect_in "$out" "craft off open ground in 0 frames" "the craft stays on open ground"
e2e_expect_in "$out" "human: level still in play after $frames frames" "the human player's report"
e2e_expect_in "$out" "demo: $frames frames recorded" "the run is recorded"
grep -q "^human: cubes" "$out" || e2e_fail "no human player's figures"

run again --human --difficulty modern --seed 5 --frames $frames
e2e_expect_eq "$?" 0 "second run: exit status"
first_run=$(grep -E "^(human|craft start|in play)" "$out")
second_run=$(grep -E "^(human|craft start|in play)" "$E2E_TMP/again.out")
[ -n "$first_run" ] && [ "$first_run" = "$second_run" ] ||
  e2e_fail "the same seed played out differently: $(diff <(echo "$first_run") <(echo "$second_run") | tr '\n' ' ')"

# The blink: of the grace's frames some show the craft and some do not.
sizes=""
for f in 20 21 22 23 24 25; do
  shot="$E2E_TMP/levelrun_l01_f000$f.png"
  [ -s "$shot" ] || e2e_fail "screenshot of frame $f missing"
  cp "$shot" "$HXD_ARTIFACT_DIR/human_modern_grace_f$f.png"
  sizes="$sizes $(md5sum <"$shot" | cut -c1-8)"
done
[ "$(echo $sizes | tr ' ' '\n' | sort -u | wc -l)" -ge 2 ] || e2e_fail "the grace frames are all alike"

run modern_play --timedemo "$E2E_TMP/modern.hxdemo" --difficulty classic --draw-from $((frames - 5))
e2e_expect_eq "$?" 0 "the Modern demo plays back"
e2e_expect_in "$E2E_TMP/modern_play.out" "demo: $frames of $frames frames played" "Modern demo complete"
if grep -q "out of step" "$E2E_TMP/modern_play.out"; then e2e_fail "the Modern demo is out of step"; fi

run classic --autopilot --seed 5 --frames 400 --draw-from 390 --record "$E2E_TMP/classic.hxdemo"
e2e_expect_eq "$?" 0 "Classic recording"
run classic_play --timedemo "$E2E_TMP/classic.hxdemo" --difficulty modern --draw-from 395
e2e_expect_eq "$?" 0 "the Classic demo plays back where Modern is chosen"
e2e_expect_in "$E2E_TMP/classic_play.out" "demo: 400 of 400 frames played" "Classic demo complete"
if grep -q "out of step" "$E2E_TMP/classic_play.out"; then e2e_fail "the Classic demo is out of step"; fi
grep -E "^human" "$out" | sed "s/^/[levelrun_human_modern] /" >&2
e2e_pass
