#!/usr/bin/env bash
# Builds everything with address and undefined-behaviour checks into build-asan/ and runs the
# unit, GL and fuzz layers there. What the system libraries themselves report is listed in
# tests/sanitizer/; anything else, in our code, fails the run.
# scripts/sanitize.sh [ctest arguments...]   e.g. -R WholeFile
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${HXD_ASAN_BUILD_DIR:-$top/build-asan}
jobs=$(nproc 2>/dev/null || echo 2)

# gcc's own runtimes; g++ itself comes with the normal build's packages.
missing=()
for pkg in libasan8 libubsan1; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "== sanitizer packages: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || exit 1
fi

# -O1 keeps the checked build and its GL tests fast enough for a two-core machine.
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
echo "== configure ($build)"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null || exit 1
echo "== build (-j$jobs)"
log="$build/build.log"
if ! cmake --build "$build" -j"$jobs" >"$log" 2>&1; then
  grep -E "error|Error" "$log" | head -40
  echo "== build failed; the whole log is in $log"
  exit 1
fi

supp="$top/tests/sanitizer"
common="abort_on_error=0:halt_on_error=1:detect_leaks=1:print_suppressions=0"
export LSAN_OPTIONS="suppressions=$supp/leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/undefined.supp"
unit_asan="$common"
# The GL driver's compiler frees with free() what it took with new[]; only the GL programs need
# that check off, and the unit layer keeps it.
gl_asan="$common:alloc_dealloc_mismatch=0"
# EGL loads the GL driver and its own vendor library and unloads them when the context goes; what
# they still held at exit would then be reported as leaks from an unknown place. Kept loaded, it
# is reachable again (the checked runtime has to stay first in the list).
gl_preload="$(gcc -print-file-name=libasan.so)"
libdir=/usr/lib/$(gcc -print-multiarch)
for lib in "$libdir/dri/swrast_dri.so" "$libdir/libEGL_mesa.so.0"; do
  [ -e "$lib" ] && gl_preload="$gl_preload $lib"
done

# The build itself generated the game data into $build/game with the checked contentgen.

xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$fdfile" | tr -d '[:space:]')"
  rm -f "$fdfile"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  echo "== Xvfb on $DISPLAY"
fi
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null' EXIT
export SDL_AUDIODRIVER=dummy
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
export HXD_MESSAGEBOX_ANSWER=${HXD_MESSAGEBOX_ANSWER-ok}

status=0
echo "== ctest (checked): unit and fuzz"
ASAN_OPTIONS=$unit_asan ctest --test-dir "$build" --output-on-failure -j"$jobs" -L 'unit|fuzz' "$@" || status=1
echo "== ctest (checked): gl"
LD_PRELOAD=$gl_preload ASAN_OPTIONS=$gl_asan ctest --test-dir "$build" --output-on-failure -j"$jobs" -L gl "$@" || status=1
# The checked programs, installed, ended every way they can end; a report on the way out (a
# destructor touching a freed global, a leak) fails the table's case. The runtime preload and
# the leak check are the game's alone, through its environment: the test's own X helpers are
# checked builds too, and what libX11 keeps at their exit is no finding.
if [ $# -eq 0 ]; then
  echo "== ctest (checked): the installed game's exits"
  HXD_PRELOAD=$gl_preload HXD_GAME_ASAN_OPTIONS=$gl_asan ASAN_OPTIONS=$common:detect_leaks=0 \
    ctest --test-dir "$build" --output-on-failure -R '^e2e_shell_exits_installed_test$' || status=1
fi
exit $status
