#!/usr/bin/env bash
# The level runner plays with a made-up player: run in a directory whose players and hi-scores
# are real, it must leave both files byte for byte as they were, whether its level ends by the
# quota or by game over (both save or submit for a player in play).
. "$(dirname "$0")/lib.sh"
e2e_init levelrun_player_files
e2e_start_xvfb
e2e_make_rundir

gamedata=$(find "$E2E_RUN" -maxdepth 1 -iname gamedata -type d | head -n1)
[ -n "$gamedata" ] || e2e_fail "no gamedata in the run directory"

# A player in slot 1 (the slot the runner's player would take) and a table that any score enters.
e2e_player() {  # SLOT NAME LEVEL SCORE
  printf '\x01\x00\x00\x00'
  e2e_i32 "$1"; e2e_i32 "$3"; e2e_i32 "$3"; e2e_i32 "$4"
  e2e_i32 100; e2e_i32 450; e2e_i32 3; e2e_i32 7
  printf '\x04'
  printf '%-20s' "$2" | tr ' ' '\0'
  printf '%-15s' "01.02.2024" | tr ' ' '\0'
}
e2e_empty_slot() {  # SLOT
  printf '\x00\x00\x00\x00'
  e2e_i32 "$1"
  head -c 29 /dev/zero
  printf '%-20s' "EMPTY" | tr ' ' '\0'
  printf '%-15s' "NO DATE..." | tr ' ' '\0'
}
{
  e2e_player 0 Keeper 4 123456
  for s in 1 2 3 4; do e2e_empty_slot "$s"; done
} >"$gamedata/ginfo.sgs"
{
  for n in 5 4 3 2 1; do
    printf '%-16s' "Low$n" | tr ' ' '\0'
    e2e_i32 "$n"
  done
} >"$gamedata/ghscr.sgs"
e2e_expect_eq "$(stat -c %s "$gamedata/ginfo.sgs") $(stat -c %s "$gamedata/ghscr.sgs")" "360 100" \
  "fixture sizes"
cp "$gamedata/ginfo.sgs" "$E2E_TMP/ginfo.before"
cp "$gamedata/ghscr.sgs" "$E2E_TMP/ghscr.before"

# A fast time factor ends the level (mostly by game over) in about a thousand frames.
out="$E2E_TMP/levelrun.out"
(cd "$E2E_RUN" && "$HXD_LEVELRUN" --level 1 --size 160x120 --autopilot --time-factor 8 \
    --frames 5000) >"$out" 2>"$E2E_TMP/levelrun.err"
status=$?
e2e_expect_eq "$status" 0 "runner exit status"
e2e_expect_in "$out" "level 1 loaded" "level 1 loads"
grep -E "^autopilot: " "$out" | head -n1 | sed "s/^/[levelrun_player_files] /" >&2
grep -qE "^autopilot: (quota collected|game over)" "$out" ||
  e2e_fail "the level did not end, so nothing was there to save"
cmp -s "$gamedata/ginfo.sgs" "$E2E_TMP/ginfo.before" || e2e_fail "ginfo.sgs was changed"
e2e_log "ok: ginfo.sgs unchanged"
cmp -s "$gamedata/ghscr.sgs" "$E2E_TMP/ghscr.before" || e2e_fail "ghscr.sgs was changed"
e2e_log "ok: ghscr.sgs unchanged"
e2e_pass
