#!/usr/bin/env bash
# --help prints a usage on standard output and ends with 0; each wrong command line ends with 2
# and one line on standard error, before any work is done (nothing is written).
set -uo pipefail
tmp=$(mktemp -d /tmp/hxd_cli.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# program | wrong command lines, separated by ';'
cases='
hxd|--bogus;--record;--playdemo a b;--timedemo
hxlaunch|--bogus;extra
contentgen|--bogus;--out x;OUTDIR nosuchpart;;--manifest;--font-dir
hxcheck|--bogus;;HXD_GAME_DIR nosuchcheck
hxview|--bogus;--size abc a.du2 b.png;--size 12 a.du2 b.png;only-one
levelrun|--bogus;--level x;--level 11;--frames 12x;--time-factor fast;--level;--full-screen --size 0x0;--difficulty hard;--reaction -5;--reaction
hxlauncherart|--bogus;;a.cpp b.cpp
effects_bench|--bogus;--frames many;--frames
bench_frame_limit|--bogus;extra
bench_mixer|--bogus
bench_models|--frames 3
world_frame|--bogus;--frames 1x;--levels 0-3;--levels 2-x;--block 0;--scenario fast
busy_mix|--bogus;--seconds x
audio_session|--bogus;--rate 12x
soak|--bogus;--minutes abc
timedemo|--bogus;--levels 0-3
whole_game|--bogus;--time-factor fast;--size 12;--player robot;--difficulty hard;--reaction 2000
desktop_scale|--bogus;--mode 12;--level 11;--frames x
'
while IFS='|' read -r prog wrong; do
  [ -n "$prog" ] || continue
  var=HXD_CLI_$prog
  bin=${!var:-}
  [ -n "$bin" ] && [ -x "$bin" ] || { fail "$prog is not built"; continue; }
  "$bin" --help >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ "$status" -eq 0 ] || fail "$prog --help: exit $status"
  head -n1 "$tmp/out" | grep -q "^usage: " || fail "$prog --help: no usage on standard output"
  [ ! -s "$tmp/err" ] || fail "$prog --help: wrote to standard error"
  IFS=';' read -ra lines <<<"$wrong"
  for args in "${lines[@]}"; do
    args=${args//OUTDIR/$tmp/gen}
    args=${args//HXD_GAME_DIR/$HXD_GAME_DIR}
    # shellcheck disable=SC2086
    (cd "$tmp" && "$bin" $args) >"$tmp/out" 2>"$tmp/err"
    status=$?
    [ "$status" -eq 2 ] || fail "$prog $args: exit $status, want 2"
    [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "$prog $args: want one line of reason, got: $(cat "$tmp/err")"
    [ ! -s "$tmp/out" ] || fail "$prog $args: wrote to standard output"
  done
  [ ! -e "$tmp/gen" ] || fail "$prog: a refused command line wrote data"
  echo "ok: $prog"
done <<<"$cases"
[ "$failures" -eq 0 ] || exit 1
echo "all command lines behave"
