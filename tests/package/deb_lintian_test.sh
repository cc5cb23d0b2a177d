#!/usr/bin/env bash
# cpack -G DEB into a folder of its own, then: the file name, the layout below /usr, dependencies
# computed from the binaries, no developer tools, and lintian without errors.
set -uo pipefail
: "${HXD_BINARY_DIR:?run through ctest}" "${HXD_VERSION:?}" "${HXD_INSTALL_BINDIR:?}"
for tool in cpack dpkg-deb lintian; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed (./test installs it)"; exit 77; }
done
out=$(mktemp -d /tmp/hxd_deb.XXXXXX)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$HXD_BINARY_DIR" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack"; }
deb=$out/hexadrome_${HXD_VERSION}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$out")"

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$out/files"
for want in /usr/$HXD_INSTALL_BINDIR/hexadrome /usr/$HXD_INSTALL_BINDIR/hxd /usr/$HXD_INSTALL_BINDIR/hxlaunch \
    /usr/share/hexadrome/du2/ /usr/share/hexadrome/gamedata/ldata/ /usr/share/hexadrome/gamedata/ginfo.sgs \
    /usr/share/applications/org.example.Hexadrome.desktop /usr/share/metainfo/org.example.Hexadrome.metainfo.xml \
    /usr/share/icons/hicolor/256x256/apps/hexadrome.png /usr/share/man/man6/hexadrome.6.gz \
    /usr/share/doc/hexadrome/copyright; do
  grep -qxF "$want" "$out/files" || fail "$want is not in the package"
done
! grep -E '/(levelrun|contentgen|hxcheck|hxview|hxlauncherart|bench_[a-z_]+|world_frame|effects)$' "$out/files" ||
  fail "developer tools are in the package"
! grep -qiE 'vsetup\.dat$' "$out/files" || fail "a video record is in the package"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
case $depends in *libsdl2*) ;; *) fail "Depends does not name SDL: '$depends'" ;; esac

lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1 | grep -v "root privileges" | tee "$out/lintian.log"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || fail "lintian reports errors"
echo "lintian: no errors ($(grep -c '^W:' "$out/lintian.log") warning(s))"
