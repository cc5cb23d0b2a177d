#!/usr/bin/env bash
# The mutation pass: plants each fault of scripts/mutants.txt in turn, rebuilds the unit and GL
# test programs incrementally, runs those two layers and puts the file back, then prints which
# faults the tests caught (and by which test) and the share caught. Not part of CI.
#
#   scripts/mutants.sh [--snapshot] [--budget SECONDS] [--jobs N] [--timeout SECONDS] [PATTERN]
#
# PATTERN (an extended regular expression) picks mutants by id. --snapshot copies the tree into
# build-mutants/tree first and plants the faults there, so the working tree stays free to edit
# while the pass runs. --budget caps each mutant's build and each mutant's test run; --timeout
# caps one test, so a fault that makes a test hang counts as caught (by its timeout).
#
# scripts/mutants.txt: one fault a line, tab-separated: id, file, the exact text it replaces
# (found exactly once in the file), the replacement, what it would do to a player. "\t" and "\n"
# in the two texts stand for a tab and a line break, "<none>" for no text at all; lines starting
# with # are comments.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
list=$top/scripts/mutants.txt
snapshot=0
budget=${HXD_MUTANT_BUDGET:-600}
jobs=${HXD_MUTANT_JOBS:-8}
per_test=${HXD_MUTANT_TEST_TIMEOUT:-120}
pattern=.
while [ $# -gt 0 ]; do
  case "$1" in
    --snapshot) snapshot=1 ;;
    --budget) budget=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    --timeout) per_test=$2; shift ;;
    -h | --help) sed -n 2,15p "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "mutants.sh: unknown option $1" >&2; exit 2 ;;
    *) pattern=$1 ;;
  esac
  shift
done

if [ "$snapshot" = 1 ]; then
  tree=$top/build-mutants/tree
  mkdir -p "$tree"
  # The tracked files and the new ones not yet added. Only files whose text differs are copied
  # (and so get a new time): the build stays incremental and never keeps an object of a fault.
  (cd "$top" && git ls-files -co --exclude-standard -z) | python3 -c '
import os, shutil, sys
src, dst = sys.argv[1], sys.argv[2]
for name in sys.stdin.buffer.read().decode().split("\0"):
    if not name or not os.path.isfile(os.path.join(src, name)):
        continue
    a, b = os.path.join(src, name), os.path.join(dst, name)
    with open(a, "rb") as f:
        data = f.read()
    if os.path.exists(b):
        with open(b, "rb") as f:
            if f.read() == data:
                continue
    os.makedirs(os.path.dirname(b), exist_ok=True)
    shutil.copy(a, b)
' "$top" "$tree" || exit 1
  HXD_MUTANT_BUILD=$top/build-mutants/build HXD_MUTANT_BUDGET=$budget HXD_MUTANT_JOBS=$jobs \
    HXD_MUTANT_TEST_TIMEOUT=$per_test exec "$tree/scripts/mutants.sh" "$pattern"
fi

build=${HXD_MUTANT_BUILD:-$top/build-mutants}
export SDL_AUDIODRIVER=dummy LP_NUM_THREADS=${LP_NUM_THREADS:-2} HXD_MESSAGEBOX_ANSWER=ok
xvfb_pid=""
cleanup() {
  restore
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
planted=""
restore() {
  if [ -n "$planted" ]; then
    cp "$build/mutant.orig" "$top/$planted"
    planted=""
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

if [ -z "${DISPLAY:-}" ]; then
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$fdfile" | tr -d '[:space:]')"
  rm -f "$fdfile"
fi

# Configured once; the first build makes everything, the game data included, which the faults
# below never touch again (only the test programs are rebuilt).
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
  echo "== first build of $build"
  cmake --build "$build" -j"$jobs" >"$build/first-build.log" 2>&1 || {
    tail -20 "$build/first-build.log"
    exit 1
  }
fi
mapfile -t targets < <(cmake --build "$build" --target help | grep -oE '\btest_[a-z0-9_]+\b' | sort -u)

build_tests() {
  timeout "$budget" cmake --build "$build" -j"$jobs" --target "${targets[@]}" >"$build/mutant-build.log" 2>&1
}
# Prints the failing tests, one a line; returns ctest's status.
run_tests() {
  timeout "$budget" ctest --test-dir "$build" -L 'unit|gl' -j"$jobs" --timeout "$per_test" \
    $stop >"$build/mutant-ctest.log" 2>&1
  local status=$?
  grep -E '^\s*[0-9]+ - .* \((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception|Child aborted|Not Run)' \
    "$build/mutant-ctest.log" | sed -E 's/^\s*[0-9]+ - //'
  return $status
}

echo "== the unchanged tree"
stop=""
build_tests || { tail -20 "$build/mutant-build.log"; exit 1; }
if ! failing=$(run_tests); then
  echo "the unchanged tree does not pass:"
  echo "$failing"
  [ -n "$failing" ] || tail -20 "$build/mutant-ctest.log"
  exit 1
fi

# plant FILE ORIGINAL REPLACEMENT: replaces the one occurrence; 3 when it is not there exactly once.
plant() {
  python3 - "$@" <<'EOF'
import sys
path, old, new = sys.argv[1], sys.argv[2], sys.argv[3]
unescape = lambda s: "" if s == "<none>" else s.replace("\\t", "\t").replace("\\n", "\n")
old, new = unescape(old), unescape(new)
text = open(path, encoding="utf-8").read()
if text.count(old) != 1:
    sys.exit(3)
open(path, "w", encoding="utf-8").write(text.replace(old, new))
EOF
}

# A fault is caught by its first failing test; the rest of the run is not needed.
stop="--stop-on-failure"
rows=()
killed=0
survived=0
skipped=0
while IFS=$'\t' read -r -u 3 id file original replacement description; do
  case "$id" in '' | '#'*) continue ;; esac
  [[ "$id" =~ $pattern ]] || continue
  start=$SECONDS
  cp "$top/$file" "$build/mutant.orig" || exit 1
  planted=$file
  if ! plant "$top/$file" "$original" "$replacement"; then
    restore
    rows+=("$id|$file|not planted|the text is not in the file exactly once")
    skipped=$((skipped + 1))
    continue
  fi
  if ! build_tests; then
    if grep -qE 'error:' "$build/mutant-build.log"; then
      restore
      rows+=("$id|$file|no build|$(grep -m1 -oE 'error: .{0,60}' "$build/mutant-build.log")")
      skipped=$((skipped + 1))
      continue
    fi
    outcome="killed"
    by="build over budget"
  elif failing=$(run_tests); then
    outcome="SURVIVED"
    by="-"
  else
    outcome="killed"
    by=$(echo "$failing" | head -3 | paste -sd ';' -)
    [ -n "$by" ] || by="test run over budget"
    [ "$(echo "$failing" | wc -l)" -gt 3 ] && by="$by; +$(($(echo "$failing" | wc -l) - 3)) more"
  fi
  restore
  if [ "$outcome" = killed ]; then killed=$((killed + 1)); else survived=$((survived + 1)); fi
  rows+=("$id|$file|$outcome|$by")
  printf '%-28s %-8s %4ds  %s\n' "$id" "$outcome" $((SECONDS - start)) "$by"
done 3<"$list"

echo
echo "| mutant | file | outcome | caught by |"
echo "|---|---|---|---|"
for r in "${rows[@]}"; do
  IFS='|' read -r a b c d <<<"$r"
  echo "| $a | $b | $c | $d |"
done
total=$((killed + survived))
echo
if [ "$total" -gt 0 ]; then
  echo "killed $killed of $total ($((100 * killed / total)) %), survived $survived, not run $skipped"
fi
# The test programs are left built from the unchanged sources.
build_tests >/dev/null 2>&1
[ "$survived" -eq 0 ]
