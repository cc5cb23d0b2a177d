#!/usr/bin/env bash
# The source package agrees with the build: its version (and so the change log both ways of
# packaging install) is the project's, it splits the two
# packages as CPack does (programs for the architecture, the data for all, tied by an exact
# version), and its install lists cover every path the programs component installs.
set -uo pipefail
: "${HXD_SOURCE_DIR:?run through ctest}" "${HXD_VERSION:?}" "${HXD_INSTALL_BINDIR:?}"
command -v dpkg-parsechangelog >/dev/null || { echo "SKIP: dpkg-dev is not installed"; exit 77; }
deb=$HXD_SOURCE_DIR/debian
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

version=$(dpkg-parsechangelog -l "$deb/changelog" -S Version)
[ "$version" = "$HXD_VERSION" ] || fail "debian/changelog is at $version, the project at $HXD_VERSION"

# One stanza per line pair "Package Architecture".
stanzas=$(awk '/^Package:/ { p = $2 } /^Architecture:/ && p { print p, $2; p = "" }' "$deb/control")
[ "$stanzas" = "hexadrome any
hexadrome-data all" ] || fail "debian/control's packages: $stanzas"
grep -q 'hexadrome-data (= ${source:Version})' "$deb/control" || fail "hexadrome does not depend on its own version of the data"
grep -q '^ *debhelper-compat (= 13)' "$deb/control" || grep -q 'debhelper-compat (= 13)' "$deb/control" ||
  fail "not debhelper compat 13"
grep -q 'hardening=+all' "$deb/rules" || fail "debian/rules does not ask for every hardening flag"
grep -q -- '--buildsystem=cmake' "$deb/rules" || fail "debian/rules does not build with cmake"
# A field with its continuation lines.
field() { awk -v f="$1:" '$1 == f { on = 1; print; next } on && /^[ \t]/ { print; next } { on = 0 }' "$deb/control"; }
# No description line of either package begins with two spaces (apt would show it unwrapped).
! field Description | grep -n '^  ' || fail "a description line in debian/control begins with two spaces"
# The Build-Depends hold every package the build needs on a fresh system (packages.txt, less
# build-essential and what a player needs only to run).
build_depends=$(field Build-Depends | sed 's/^Build-Depends://; s/([^)]*)//g' | tr ',' '\n' | tr -d ' \t')
while read -r pkg; do
  case $pkg in build-essential | libgl1-mesa-dri | xdg-utils | "") continue ;; esac
  grep -qx "$pkg" <<<"$build_depends" || fail "Build-Depends lacks $pkg (scripts/packages.txt)"
done <"$HXD_SOURCE_DIR/scripts/packages.txt"
# Each install line is one of the folders the build installs for that package.
for want in "usr/$HXD_INSTALL_BINDIR" usr/share/applications usr/share/icons usr/share/man usr/share/metainfo; do
  grep -qx "$want" "$deb/hexadrome.install" || fail "debian/hexadrome.install lacks $want"
done
grep -qx usr/share/games/hexadrome "$deb/hexadrome-data.install" || fail "debian/hexadrome-data.install lacks the data"
[ "$failures" -eq 0 ] && echo "ok: debian/ is at $version and splits the packages as the build does"
exit $((failures > 0))
