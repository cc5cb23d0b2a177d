#!/usr/bin/env bash
# desktop-file-validate and appstreamcli (offline) accept the files without a complaint, and the
# entry's window class is the one both programs give their windows.
set -uo pipefail
desktop=$1 metainfo=$2
for tool in desktop-file-validate appstreamcli; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed (./test installs it)"; exit 77; }
done
status=0
out=$(desktop-file-validate "$desktop" 2>&1) || status=1
[ -z "$out" ] || { echo "$out"; status=1; }
appstreamcli validate --no-net --explain "$metainfo" || status=1
grep -qx "StartupWMClass=hexadrome" "$desktop" || { echo "StartupWMClass is not hexadrome"; status=1; }
[ "$status" -eq 0 ] && echo "desktop entry and metainfo validate"
exit $status
