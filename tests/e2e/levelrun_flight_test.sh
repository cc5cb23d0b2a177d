#!/usr/bin/env bash
# Every level flown in the level runner: hold Up and Right, then fire while turning back. The
# craft must move, never stand off open ground, and the run must end normally. Screenshots of
# each level's start and of the end of the flight are kept as artefacts.
. "$(dirname "$0")/lib.sh"
e2e_init levelrun_flight
e2e_start_xvfb
e2e_make_rundir

script="$E2E_TMP/flight.txt"
cat >"$script" <<'FLIGHT'
0 down up
0 down right
90 up up
90 down fire
150 up right
150 down left
150 down down
210 up left
210 up down
230 up fire
FLIGHT

for level in 1 2 3 4 5 6 7 8 9 10; do
  out="$E2E_TMP/levelrun_$level.out"
  (cd "$E2E_RUN" && "$HXD_LEVELRUN" --level "$level" --size 640x480 --script "$script" \
      --frames 240 --shot 1,239 --out "$HXD_ARTIFACT_DIR") >"$out" 2>"$E2E_TMP/levelrun_$level.err"
  status=$?
  e2e_expect_eq "$status" 0 "level $level: runner exit status"
  e2e_expect_in "$out" "level $level loaded" "level $level loads"
  e2e_expect_in "$out" "craft off open ground in 0 frames" "level $level: craft stays on open ground"
  read -r sx sy ex ey < <(awk '/^craft start/ { print $3, $4, $6, $7 }' "$out")
  [ -n "${sx:-}" ] || e2e_fail "level $level: no craft position reported"
  moved=$(awk -v a="$sx" -v b="$sy" -v c="$ex" -v d="$ey" 'BEGIN { print (a != c || b != d) ? 1 : 0 }')
  e2e_expect_eq "$moved" 1 "level $level: craft moved from $sx,$sy (now $ex,$ey)"
  for f in 00001 00239; do
    [ -s "$HXD_ARTIFACT_DIR/levelrun_l$(printf %02d "$level")_f$f.png" ] ||
      e2e_fail "level $level: screenshot of frame $f missing"
  done
  grep -E "^(frames|world logic)" "$out" | sed "s/^/[levelrun_flight] level $level: /" >&2
done
e2e_pass
