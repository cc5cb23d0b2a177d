#!/usr/bin/env bash
# A libFuzzer session over the fuzz targets of a build configured with -DHXD_LIBFUZZER=ON.
#   tests/fuzz/run_fuzz.sh BUILD_DIR [SECONDS_PER_TARGET] [FORMAT...]
# Each target starts from its seeds (written by its driver build into BUILD_DIR/fuzz-corpus/<format>,
# which then keeps what libFuzzer finds) and runs for the given time (60 s by default). Failing
# inputs land in BUILD_DIR/fuzz-artifacts/; run one again with `BUILD_DIR/tests/fuzz/fuzz_<format> FILE`.
set -uo pipefail
build=${1:?usage: run_fuzz.sh BUILD_DIR [SECONDS] [FORMAT...]}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
bin="$build/tests/fuzz"
formats=("$@")
if [ ${#formats[@]} -eq 0 ]; then
  for d in "$bin"/fuzz_*_driver; do
    [ -x "$d" ] || continue
    f=${d##*/fuzz_}
    formats+=("${f%_driver}")
  done
fi
if [ ${#formats[@]} -eq 0 ]; then
  echo "run_fuzz: no fuzz targets in $bin (configure with -DHXD_LIBFUZZER=ON -DCMAKE_CXX_COMPILER=clang++)" >&2
  exit 2
fi
mkdir -p "$build/fuzz-artifacts"
status=0
for f in "${formats[@]}"; do
  corpus="$build/fuzz-corpus/$f"
  if [ -z "$(ls -A "$corpus" 2>/dev/null)" ]; then
    "$bin/fuzz_${f}_driver" --write-seeds "$corpus" || { status=1; continue; }
  fi
  echo "== fuzz_$f for $seconds s (log: $build/fuzz-artifacts/$f.log)"
  # Land images are 589,824 bytes: libFuzzer takes its length limit from the largest seed.
  if "$bin/fuzz_$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz-artifacts/$f-" "$corpus" >"$build/fuzz-artifacts/$f.log" 2>&1; then
    grep -E '^(#[0-9]+.*DONE|stat::(number_of_executed_units|new_units_added|peak_rss_mb))' \
      "$build/fuzz-artifacts/$f.log"
  else
    tail -n 40 "$build/fuzz-artifacts/$f.log"
    status=1
  fi
done
exit $status
