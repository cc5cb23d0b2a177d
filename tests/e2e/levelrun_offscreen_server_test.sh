#!/usr/bin/env bash
# `levelrun --offscreen` starts an X server of its own: it must end with the runner on every path,
# a fatal error in the game (a missing land image, which ends through exit()), a kill, an abort.
. "$(dirname "$0")/lib.sh"
e2e_init levelrun_offscreen_server
unset DISPLAY
ulimit -c 0  # the aborted runner leaves no core behind
e2e_make_rundir

# The servers of this test are told apart from every other X server on the machine by a mark in
# the environment they inherit from the runner.
export HXD_E2E_SERVER_MARK="levelrun_offscreen_$$_$RANDOM"
marked_servers() {
  local p comm
  for p in /proc/[0-9]*; do
    read -r comm <"$p/comm" 2>/dev/null || continue
    [ "$comm" = Xvfb ] || continue
    tr '\0' '\n' <"$p/environ" 2>/dev/null |
      grep -qxF "HXD_E2E_SERVER_MARK=$HXD_E2E_SERVER_MARK" && echo "${p#/proc/}"
  done
}
# Servers left behind by a failing runner are ended here, not left to the machine.
end_marked_servers() {
  local pids
  pids=$(marked_servers)
  [ -n "$pids" ] && kill $pids 2>/dev/null
}
trap 'status=$?; end_marked_servers; (exit $status); e2e_cleanup' EXIT
expect_no_server() {  # WHAT
  local i
  for i in $(seq 50); do
    [ -z "$(marked_servers)" ] && { e2e_log "ok: no server left after $1"; return 0; }
    sleep 0.1
  done
  e2e_fail "an X server of the runner survived $1: $(marked_servers | tr '\n' ' ')"
}

# A fatal error: the level's height image is missing.
broken="$E2E_TMP/broken"
cp -a "$E2E_RUN" "$broken"
height=$(find "$broken" -ipath '*/ldata/lev1h.lif' | head -n1)
[ -n "$height" ] || e2e_fail "no height image of level 1 in the run directory"
rm -f "$height"
(cd "$broken" && "$HXD_LEVELRUN" --offscreen --level 1 --size 160x120 --frames 20) \
  >"$E2E_TMP/fatal.out" 2>"$E2E_TMP/fatal.err"
status=$?
e2e_expect_eq "$status" 236 "exit status of the fatal error (-20)"
expect_no_server "a fatal error"

# Killed and aborted while a level runs.
for sig in KILL ABRT; do
  out="$E2E_TMP/$sig.out"
  # Line-buffered, so that the load's report is seen while the runner still runs.
  (cd "$E2E_RUN" && exec stdbuf -oL "$HXD_LEVELRUN" --offscreen --level 1 --size 160x120 \
      --frames 100000) \
    >"$out" 2>"$E2E_TMP/$sig.err" &
  E2E_PID=$!
  for _ in $(seq 300); do
    grep -q "level 1 loaded" "$out" 2>/dev/null && break
    kill -0 "$E2E_PID" 2>/dev/null || break
    sleep 0.1
  done
  e2e_expect_in "$out" "level 1 loaded" "level 1 loads before SIG$sig"
  [ -n "$(marked_servers)" ] || e2e_fail "no server of the runner seen while it runs"
  kill -s "$sig" "$E2E_PID"
  wait "$E2E_PID" 2>/dev/null
  E2E_PID=""
  expect_no_server "SIG$sig"
done
e2e_pass
