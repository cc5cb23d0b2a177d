#!/usr/bin/env bash
# Runs a test program as an unprivileged user: root opens and replaces any file, so the cases
# about files a player may not write only mean something without it (CI runs as root).
#   as_nobody.sh PROGRAM [ARGS...]
set -u
if [ "$(id -u)" -ne 0 ]; then exec "$@"; fi
command -v setpriv >/dev/null || { echo "SKIP: setpriv is not installed"; exit 77; }
cd /tmp || exit 1
exec setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent "$@"
