#!/usr/bin/env bash
# Demos play back exactly. On two levels the autopilot's 2000 frames are recorded, then played
# back twice: both playbacks run every frame in step with the recording and end with the same
# state checksum and the same picture. The recording and the second playback draw only their
# last frames (before them no GL context is current, so the game's code runs alone and quickly);
# the first playback draws every frame, so the game's state is shown not to depend on drawing. A copy with one key press changed is reported out of
# step at the frame that got the changed key, by the level runner and by the game itself; the
# game refuses a damaged demo and an unknown argument.
. "$(dirname "$0")/lib.sh"
e2e_init demo_playback
e2e_start_xvfb
e2e_make_rundir
: "${HXD_DEMO_EDIT:?HXD_DEMO_EDIT is not set (run through ctest)}"

frames=2000
last=$((frames - 1))
drawn=$((frames - 10))

# chain LEVEL: record, then two playbacks into their own folders; each on an X server of its own,
# so that the two chains' windows never take the focus from each other (which pauses a game).
chain() {
  local level=$1 d="$E2E_TMP/l$1"
  mkdir -p "$d/a" "$d/b"
  (cd "$E2E_RUN" && "$HXD_LEVELRUN" --offscreen --level "$level" --size 160x120 --autopilot --frames $frames \
      --draw-from $drawn --record "$d/demo.hxdemo" --out "$d") >"$d/record.out" 2>"$E2E_TMP/l$1-record.err" || return 1
  (cd "$E2E_RUN" && "$HXD_LEVELRUN" --offscreen --timedemo "$d/demo.hxdemo" --shot $last --out "$d/a") \
      >"$d/a.out" 2>"$E2E_TMP/l$1-a.err" || return 1
  (cd "$E2E_RUN" && "$HXD_LEVELRUN" --offscreen --timedemo "$d/demo.hxdemo" --draw-from $drawn --shot $last \
      --out "$d/b") >"$d/b.out" 2>"$E2E_TMP/l$1-b.err" || return 1
}

chain 1 & pid1=$!
chain 4 & pid4=$!
wait $pid1; status1=$?
wait $pid4; status4=$?
e2e_expect_eq "$status1" 0 "record and play level 1"
e2e_expect_eq "$status4" 0 "record and play level 4"

for level in 1 4; do
  d="$E2E_TMP/l$level"
  e2e_expect_in "$d/record.out" "demo: $frames frames recorded" "level $level: $frames frames recorded"
  for run in a b; do
    e2e_expect_in "$d/$run.out" "demo: $frames of $frames frames played" "level $level: playback $run complete"
    if grep -q "out of step" "$d/$run.out"; then e2e_fail "level $level: playback $run out of step"; fi
  done
  sum_a=$(sed -n 's/.*final state checksum \([0-9a-f]*\).*/\1/p' "$d/a.out")
  sum_b=$(sed -n 's/.*final state checksum \([0-9a-f]*\).*/\1/p' "$d/b.out")
  [ -n "$sum_a" ] || e2e_fail "level $level: no final checksum"
  e2e_expect_eq "$sum_a" "$sum_b" "level $level: final state checksums"
  shot=$(printf "levelrun_l%02d_f%05d.png" "$level" $last)
  [ -s "$d/a/$shot" ] || e2e_fail "level $level: screenshot of the last frame missing"
  cmp -s "$d/a/$shot" "$d/b/$shot" || e2e_fail "level $level: the last frames' pictures differ"
  cp "$d/a/$shot" "$HXD_ARTIFACT_DIR/demo_playback_$shot"
  grep -h "^timedemo" "$d/a.out" | sed "s/^/[demo_playback] level $level, every frame drawn: /" >&2
done

# One input changed: out of step exactly where it was changed.
d="$E2E_TMP/l1"
changed=$("$HXD_DEMO_EDIT" "$d/demo.hxdemo" "$E2E_TMP/changed.hxdemo" 500) || e2e_fail "demo_edit failed"
(cd "$E2E_RUN" && "$HXD_LEVELRUN" --timedemo "$E2E_TMP/changed.hxdemo" --draw-from $drawn --out "$E2E_TMP") \
    >"$E2E_TMP/changed.out" 2>"$E2E_TMP/changed.err"
e2e_expect_eq "$?" 1 "levelrun exit status out of step"
grep -qx "demo out of step at frame $changed" "$E2E_TMP/changed.out" ||
  e2e_fail "levelrun: not reported out of step at frame $changed: $(grep 'out of step' "$E2E_TMP/changed.out")"
e2e_expect_in "$E2E_TMP/changed.out" "demo: $changed of $frames frames played" "levelrun: stopped there"

(cd "$E2E_RUN" && "$HXD_HXD" --timedemo "$E2E_TMP/changed.hxdemo") >"$E2E_TMP/hxd.out" 2>"$E2E_TMP/hxd.err"
e2e_expect_eq "$?" 1 "hxd exit status out of step"
grep -qx "demo out of step at frame $changed" "$E2E_TMP/hxd.err" ||
  e2e_fail "hxd: not reported out of step at frame $changed: $(grep 'out of step' "$E2E_TMP/hxd.err")"
e2e_expect_in "$E2E_TMP/hxd.out" "timedemo: $changed frames" "hxd: timedemo figures"

head -c 1000 "$d/demo.hxdemo" >"$E2E_TMP/short.hxdemo"
(cd "$E2E_RUN" && "$HXD_HXD" --playdemo "$E2E_TMP/short.hxdemo") >"$E2E_TMP/short.out" 2>"$E2E_TMP/short.err"
e2e_expect_eq "$?" 2 "hxd exit status for a damaged demo"
e2e_expect_in "$E2E_TMP/short.err" "damaged demo file" "hxd names the damage"
(cd "$E2E_RUN" && "$HXD_HXD" --fast) >"$E2E_TMP/arg.out" 2>"$E2E_TMP/arg.err"
e2e_expect_eq "$?" 2 "hxd exit status for an unknown argument"
e2e_expect_in "$E2E_TMP/arg.err" "unknown argument '--fast'" "hxd names the argument"
e2e_pass
