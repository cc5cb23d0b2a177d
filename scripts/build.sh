#!/usr/bin/env bash
# Configures and builds in Release into build/; the build generates the game data into build/game/
# (again only when the generator, its sources or its fonts changed). With targets, only those
# (./play builds just the game, so it needs no test library).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${HXD_BUILD_DIR:-$top/build}
jobs=$(nproc 2>/dev/null || echo 2)
echo "== configure ($build)"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
echo "== build (-j$jobs)"
log="$build/build.log"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
if ! cmake --build "$build" -j"$jobs" "${targets[@]}" >"$log" 2>&1; then
  grep -E "error|Error|FAILED|cannot open" "$log" | head -40 || true
  echo "== build failed; the whole log is in $log"
  exit 1
fi
grep -E "warning:" "$log" | sort -u | head -20 || true
