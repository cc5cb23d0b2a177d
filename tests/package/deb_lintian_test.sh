#!/usr/bin/env bash
# cpack -G DEB into a folder of its own, as a packager would from this build tree, then: the two
# packages' names and architectures (the build's own, and all for the data), the strict version
# dependency, each package's file list exactly as it should be (the data package holds the
# generator's manifest and nothing else of the run directory), the man page's FILES where the
# files are, and lintian without errors or warnings on both.
set -uo pipefail
: "${HXD_BINARY_DIR:?run through ctest}" "${HXD_VERSION:?}" "${HXD_INSTALL_BINDIR:?}"
for tool in cpack dpkg-deb dpkg lintian; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed (./test installs it)"; exit 77; }
done
out=$(mktemp -d /tmp/hxd_deb.XXXXXX)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
game=$HXD_BINARY_DIR/game
data_manifest=$HXD_BINARY_DIR/game_data.manifest
defaults_manifest=$HXD_BINARY_DIR/install-defaults.manifest

(cd "$HXD_BINARY_DIR" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; echo "FAIL: cpack"; exit 1; }
arch=$(dpkg --print-architecture)
deb=$out/hexadrome_${HXD_VERSION}_${arch}.deb
data_deb=$out/hexadrome-data_${HXD_VERSION}_all.deb
for d in "$deb" "$data_deb"; do
  [ -f "$d" ] || { echo "FAIL: no $(basename "$d"); made: $(ls "$out")"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "hexadrome is not for $arch"
[ "$(dpkg-deb -f "$data_deb" Architecture)" = all ] || fail "hexadrome-data is not Architecture: all"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
case ", $depends," in *", hexadrome-data (= $HXD_VERSION),"*) ;; *) fail "no strict dependency on the data: '$depends'" ;; esac
case $depends in *libsdl2*) ;; *) fail "Depends does not name SDL: '$depends'" ;; esac
[ -z "$(dpkg-deb -f "$data_deb" Depends)" ] || fail "the data depends on something"
# apt shows a description line that begins with two spaces as it is, unwrapped.
for d in "$deb" "$data_deb"; do
  ! dpkg-deb -f "$d" Description | tail -n +2 | grep -q '^  ' || fail "$(basename "$d"): a description line begins with two spaces"
done

# Both unpacked into one root, as an installation would lay them out.
root=$out/root
for d in "$deb" "$data_deb"; do dpkg -x "$d" "$root" || fail "dpkg -x $(basename "$d")"; done
# Names may hold spaces ("game over.wav"); links end in " -> target".
files_of() {
  dpkg-deb -c "$1" | grep -v '^d' | sed -E 's/^([^ ]+ +){5}//; s/ -> .*//; s|^\./|/|' | LC_ALL=C sort
}
bindir=/usr/$HXD_INSTALL_BINDIR
datadir=/usr/share/games/hexadrome
LC_ALL=C sort >"$out/want_programs" <<LIST
$bindir/hexadrome
$bindir/hxd
$bindir/hxlaunch
/usr/share/applications/org.example.Hexadrome.desktop
/usr/share/doc/hexadrome/changelog.gz
/usr/share/doc/hexadrome/copyright
/usr/share/icons/hicolor/128x128/apps/hexadrome.png
/usr/share/icons/hicolor/256x256/apps/hexadrome.png
/usr/share/icons/hicolor/64x64/apps/hexadrome.png
/usr/share/man/man6/hexadrome.6.gz
/usr/share/man/man6/hxd.6.gz
/usr/share/man/man6/hxlaunch.6.gz
/usr/share/metainfo/org.example.Hexadrome.metainfo.xml
LIST
{
  sed "s|^|$datadir/|" "$data_manifest" "$defaults_manifest"
  printf '%s\n' /usr/share/doc/hexadrome-data/changelog.gz /usr/share/doc/hexadrome-data/copyright
} | LC_ALL=C sort -u >"$out/want_data"
files_of "$deb" >"$out/got_programs"
files_of "$data_deb" >"$out/got_data"
for p in programs data; do
  cmp -s "$out/want_$p" "$out/got_$p" ||
    fail "the $p package's files are not as they should be (< missing, > extra): $(diff "$out/want_$p" "$out/got_$p" | grep '^[<>]' | head -n 8)"
done
[ "$(wc -l <"$data_manifest")" -gt 300 ] || fail "the data manifest lists only $(wc -l <"$data_manifest") files"
# The data is the run directory's, except the player's files, which are the fresh defaults.
while read -r f; do
  cmp -s "$game/$f" "$root$datadir/$f" || fail "$datadir/$f differs from the run directory's"
done < <(grep -vixFf "$defaults_manifest" "$data_manifest")
while read -r f; do
  cmp -s "$HXD_BINARY_DIR/install-defaults/$f" "$root$datadir/$f" || fail "$datadir/$f is not the default"
done <"$defaults_manifest"
# Whatever else lies in the run directory (the programs, a player's files, temporaries) stays out.
strays=$( (cd "$game" && find . -type f | sed 's|^\./||') | grep -vxFf "$data_manifest" | wc -l)
echo "the run directory holds $strays file(s) beyond the data set; none is packaged"

# The menu entry starts the game: /usr/games is on the standard PATH, so the bare name serves.
grep -qx "Exec=hexadrome" "$root/usr/share/applications/org.example.Hexadrome.desktop" ||
  fail "the menu entry's Exec: $(grep ^Exec= "$root/usr/share/applications/org.example.Hexadrome.desktop")"

# The man page's FILES: every installed path it names is there; the player's files it names are
# the ones the data package seeds them from (or those the programs write themselves).
man=$(zcat "$root/usr/share/man/man6/hexadrome.6.gz")
files_section=$(sed -n '/^\.SH FILES/,/^\.SH /p' <<<"$man")
named=0
while read -r macro rest; do
  # .I /path  or  .IR /dir/first ", " second ", " third
  read -ra words <<<"$(sed 's/", "/ /g; s/"//g' <<<"$rest")"
  first=${words[0]}
  case $first in
    /*)
      [ -e "$root$first" ] || fail "the man page names $first, which the packages do not hold"
      named=$((named + 1))
      for w in "${words[@]:1}"; do
        [ -e "$root$(dirname "$first")/$w" ] || fail "the man page names $(dirname "$first")/$w, which the packages do not hold"
        named=$((named + 1))
      done ;;
    '$XDG_CONFIG_HOME/hexadrome/'* | '$XDG_DATA_HOME/hexadrome/'*)
      name=${first##*/}
      case $name in
        vsetup.dat | options.cfg) ;;
        *) [ -f "$root$datadir/gamedata/$name" ] || fail "the man page names the player's file $name, of which no default is installed" ;;
      esac
      named=$((named + 1)) ;;
  esac
done < <(grep -E '^\.IR? ' <<<"$files_section")
[ "$named" -ge 9 ] || fail "the man page's FILES names only $named paths"
! grep -q '/usr/local' <<<"$man" || fail "the man page names /usr/local in a /usr package"

lintian --fail-on error,warning --tag-display-limit 0 "$deb" "$data_deb" 2>&1 | grep -v "root privileges" | tee "$out/lintian.log"
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian reports errors or warnings"
[ "$failures" -eq 0 ] && echo "ok: both packages hold what they should, lintian: no errors, no warnings"
exit $((failures > 0))
