#!/usr/bin/env bash
# Runs a test program with TMPDIR on a small file system of its own (a 2 MB tmpfs), so that a
# test can fill it up and see what a full disk does to the files it writes.
#   on_full_fs.sh PROGRAM [ARGS...]
set -u
if [ "$(id -u)" -ne 0 ]; then echo "SKIP: mounting a small file system needs root"; exit 77; fi
dir=$(mktemp -d /tmp/hxd_full_fs.XXXXXX)
if ! mount -t tmpfs -o size=2m,mode=1777 tmpfs "$dir" 2>/dev/null; then
  rmdir "$dir"
  echo "SKIP: this machine does not let us mount a tmpfs"
  exit 77
fi
TMPDIR=$dir "$@"
status=$?
umount "$dir" && rmdir "$dir"
exit $status
