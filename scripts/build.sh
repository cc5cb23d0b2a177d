#!/usr/bin/env bash
# Configures and builds in Release into build/, then generates the game data into build/game/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${HXD_BUILD_DIR:-$top/build}
jobs=$(nproc 2>/dev/null || echo 2)
echo "== configure ($build)"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
echo "== build (-j$jobs)"
cmake --build "$build" -j"$jobs" 2>&1 | grep -E "error|warning|Error" || true
cmake --build "$build" -j"$jobs" >/dev/null
if [ -x "$build/tools/contentgen/contentgen" ]; then
  echo "== generate game data into $build/game"
  "$build/tools/contentgen/contentgen" "$build/game"
fi
