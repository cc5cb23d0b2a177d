#!/usr/bin/env bash
# Both generators end with 1 and name the font file when a face they draw with cannot be opened
# (missing, or not a font), and leave no result behind that a build would take for finished:
# no manifest from contentgen, no picture source from hxlauncherart.
set -uo pipefail
: "${HXD_CLI_contentgen:?run through ctest}" "${HXD_CLI_hxlauncherart:?}"
tmp=$(mktemp -d /tmp/hxd_fonts.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir -p "$tmp/broken"
for f in DejaVuSans-Bold.ttf DejaVuSansCondensed-Bold.ttf DejaVuSansMono-Bold.ttf; do
  printf 'not a font' >"$tmp/broken/$f"
done
# font folder | what the reason must say
cases="
$tmp/missing|No such file or directory
$tmp/broken|not a font
"
while IFS='|' read -r dir reason; do
  [ -n "$dir" ] || continue
  what=${dir##*/}
  "$HXD_CLI_contentgen" --font-dir "$dir" --manifest "$tmp/manifest" "$tmp/out" fonts \
    >"$tmp/out.log" 2>"$tmp/err.log"
  status=$?
  [ "$status" -eq 1 ] || fail "contentgen, $what fonts: exit $status, want 1"
  grep -q "$dir/DejaVuSans-Bold.ttf: $reason" "$tmp/err.log" ||
    fail "contentgen, $what fonts: the file and its reason are not named: $(cat "$tmp/err.log")"
  grep -q "fonts *FAILED" "$tmp/out.log" || fail "contentgen, $what fonts: the part is not marked FAILED"
  [ ! -e "$tmp/manifest" ] || fail "contentgen, $what fonts: a manifest was written"

  "$HXD_CLI_hxlauncherart" --font-dir "$dir" "$tmp/art.cpp" >/dev/null 2>"$tmp/err.log"
  status=$?
  [ "$status" -eq 1 ] || fail "hxlauncherart, $what fonts: exit $status, want 1"
  grep -q "$dir/DejaVuSansCondensed-Bold.ttf: $reason" "$tmp/err.log" ||
    fail "hxlauncherart, $what fonts: the file and its reason are not named: $(cat "$tmp/err.log")"
  [ ! -e "$tmp/art.cpp" ] || fail "hxlauncherart, $what fonts: the picture source was written"
  echo "ok: $what fonts fail both generators"
done <<<"$cases"

# The same part with the system's fonts succeeds and lists exactly its files.
"$HXD_CLI_contentgen" --manifest "$tmp/manifest" "$tmp/good" fonts >/dev/null 2>"$tmp/err.log" ||
  fail "contentgen fonts with the installed fonts: $(cat "$tmp/err.log")"
(cd "$tmp/good" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/found"
LC_ALL=C sort "$tmp/manifest" | cmp -s - "$tmp/found" ||
  fail "the manifest is not the files written: $(diff "$tmp/manifest" "$tmp/found" | head -n 5)"
[ "$failures" -eq 0 ] && echo "ok: the installed fonts make the part and its manifest"
exit $((failures > 0))
