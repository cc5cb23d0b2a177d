#!/usr/bin/env bash
# Checks that the two commands work for a new player on a fresh minimal Debian 12: makes a
# minbase bookworm root with debootstrap, clones this checkout's committed HEAD into it, and
# inside it (chroot) runs ./play's build (it stops where the launcher would start), starts the
# launcher under Xvfb for a few seconds, runs ./test, then builds the Debian packages from a
# clean clone with dpkg-buildpackage -us -uc -b and runs lintian on the .changes. Prints a
# summary; exit 0 when all held.
# Needs root and the network (the Debian mirror). Not part of CI: it takes a quarter of an hour.
#   scripts/fresh-system-check.sh [--keep] [--mirror URL] [--dir DIR] [-- ARGS FOR ./test]
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
mirror=http://deb.debian.org/debian
keep=0
root=""
test_args=()
while [ $# -gt 0 ]; do
  case $1 in
    --keep) keep=1 ;;
    --mirror) mirror=$2; shift ;;
    --dir) root=$2; shift ;;
    --) shift; test_args=("$@"); break ;;
    -h | --help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "fresh-system-check: unknown argument '$1'" >&2; exit 2 ;;
  esac
  shift
done
[ "$(id -u)" -eq 0 ] || { echo "fresh-system-check: run as root (debootstrap, chroot)" >&2; exit 2; }
if ! command -v debootstrap >/dev/null; then
  echo "== installing debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null ||
    { echo "fresh-system-check: cannot install debootstrap" >&2; exit 1; }
fi
[ -n "$root" ] || root=$(mktemp -d /tmp/hxd_fresh.XXXXXX)
log=$root.log
mounted=()
cleanup() {
  local m
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null; done
  if [ "$keep" = 0 ]; then rm -rf --one-file-system "$root"; else echo "== kept $root"; fi
}
trap cleanup EXIT
step() { echo "== $(date -u +%H:%M:%S) $*"; }
results=()
note() { results+=("$1: $2"); }

t0=$(date +%s)
step "debootstrap --variant=minbase bookworm into $root (log: $log)"
if ! debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log" 2>&1; then
  tail -n 20 "$log"
  echo "fresh-system-check: debootstrap failed" >&2
  exit 1
fi
note debootstrap "ok ($(($(date +%s) - t0)) s)"
cp /etc/resolv.conf "$root/etc/resolv.conf"
for m in proc sys dev dev/pts; do
  mkdir -p "$root/$m"
  case $m in
    proc) mount -t proc proc "$root/proc" ;;
    sys) mount -t sysfs sys "$root/sys" ;;
    dev) mount --bind /dev "$root/dev" ;;
    dev/pts) mount -t devpts devpts "$root/dev/pts" ;;
  esac && mounted+=("$root/$m")
done
mkdir -p "$root/dev/shm" "$root/tmp" && chmod 1777 "$root/tmp"
mount -t tmpfs shm "$root/dev/shm" && mounted+=("$root/dev/shm")

head=$(git -C "$top" rev-parse HEAD)
step "cloning $top at $(git -C "$top" rev-parse --short HEAD) into /src"
git clone -q --no-hardlinks "$top" "$root/src" && git -C "$root/src" checkout -q "$head" ||
  { echo "fresh-system-check: clone failed" >&2; exit 1; }

inside() { # a login-like environment, as a new user's shell would have it
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb /bin/bash -c "$1"
}

status=0
t=$(date +%s)
step "./play --build-only"
if inside "cd /src && ./play --build-only" 2>&1 | tee -a "$log.play"; then
  note "./play build" "ok ($(($(date +%s) - t)) s)"
else
  note "./play build" "FAILED (see $log.play)"
  status=1
fi

t=$(date +%s)
step "./test ${test_args[*]}"
inside "cd /src && ./test ${test_args[*]}" >"$log.test" 2>&1
test_status=$?
tail -n 30 "$log.test"
summary=$(grep -E "tests passed|tests failed" "$log.test" | tail -n1)
if [ "$test_status" -eq 0 ]; then
  note "./test" "ok: $summary ($(($(date +%s) - t)) s)"
else
  note "./test" "FAILED (exit $test_status): $summary (see $log.test)"
  status=1
fi

# The launcher as ./play starts it, under the Xvfb that ./test installed: it must still be up
# after a few seconds (a launcher that cannot start ends at once).
if [ "$status" -eq 0 ] || [ -x "$root/src/build/game/hxlaunch" ]; then
  step "starting the launcher under Xvfb"
  inside 'cd /src/build/game
    Xvfb :77 -nolisten tcp >/dev/null 2>&1 & x=$!
    sleep 1
    DISPLAY=:77 SDL_AUDIODRIVER=dummy HXD_MESSAGEBOX_ANSWER=ok ./hxlaunch & l=$!
    sleep 5
    if kill -0 $l 2>/dev/null; then s=124; kill $l; else wait $l; s=$?; fi
    kill $x; exit $s' >"$log.launch" 2>&1
  launch=$?
  if [ "$launch" -eq 124 ]; then
    note "launcher start" "ok (running after 5 s)"
  else
    note "launcher start" "FAILED (exit $launch: $(tail -n 2 "$log.launch" | tr '\n' ' '))"
    status=1
  fi
fi

t=$(date +%s)
step "dpkg-buildpackage -us -uc -b in a clean clone, lintian on the .changes"
inside 'set -e
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -qq --no-install-recommends debhelper lintian >/dev/null
  rm -rf /deb && mkdir /deb && git -c safe.directory=* clone -q /src /deb/hexadrome 2>/dev/null ||
    cp -a /src /deb/hexadrome
  cd /deb/hexadrome && git clean -qfdx 2>/dev/null || rm -rf build
  dpkg-checkbuilddeps
  dpkg-buildpackage -us -uc -b >/deb/build.log 2>&1 || { tail -n 30 /deb/build.log; exit 1; }
  cd /deb && ls *.deb
  lintian --fail-on error,warning --tag-display-limit 0 --info *.changes' >"$log.deb" 2>&1
deb_status=$?
cat "$log.deb"
if [ "$deb_status" -eq 0 ]; then
  note "dpkg-buildpackage + lintian" "ok: $(grep -c '\.deb$' "$log.deb") packages, lintian $(grep -c '^E:' "$log.deb") errors, $(grep -c '^W:' "$log.deb") warnings ($(($(date +%s) - t)) s)"
else
  note "dpkg-buildpackage + lintian" "FAILED (see $log.deb)"
  status=1
fi

echo
echo "== fresh Debian 12 (minbase) check of ${head:0:7}, $(($(date +%s) - t0)) s"
for r in "${results[@]}"; do echo "   $r"; done
[ "$status" -eq 0 ] && echo "== all held" || echo "== FAILED"
exit $status
