#!/usr/bin/env bash
# The installed programs and the player's folders, as an unprivileged user (CI runs as root):
# - no usable home, or no readable data folder: both programs refuse, exit 1, write nothing;
# - user folders inside the data folder are refused;
# - the folders the game makes in the home are the player's alone (0700);
# - a start killed (or failing) at any write while it seeds the player's files leaves no torn
#   file, and the next start mends what is missing;
# - a read-only vsetup.dat is never replaced by the launcher.
. "$(dirname "$0")/lib.sh"
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: needs root to run the installed programs as other users (setpriv)"
  exit 77
fi
for tool in setpriv strace cmake sha256sum; do
  command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
e2e_init player_folders
: "${HXD_BINARY_DIR:?run through ctest}"
chmod 755 "$E2E_TMP"

stage=$E2E_TMP/stage
DESTDIR=$stage cmake --install "$HXD_BINARY_DIR" --prefix /usr >"$E2E_TMP/install.log" 2>&1 ||
  e2e_fail "cmake --install: $(tail -n 3 "$E2E_TMP/install.log")"
game=$(find "$stage" -type f -name hxd -perm -u+x | head -n1)
launcher=$(find "$stage" -type f -name hxlaunch -perm -u+x | head -n1)
[ -n "$game" ] && [ -n "$launcher" ] || e2e_fail "the programs were not installed"
data=$(dirname "$(find "$stage" -type d -name du2 | head -n1)")
sums() { (cd "$stage" && find . -printf '%p %m %s\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
sums >"$E2E_TMP/stage.sums"
stage_unchanged() {
  sums >"$E2E_TMP/stage.now"
  cmp -s "$E2E_TMP/stage.sums" "$E2E_TMP/stage.now" ||
    e2e_fail "$1: the installed tree changed: $(diff "$E2E_TMP/stage.sums" "$E2E_TMP/stage.now" | head -n 3)"
}

work=$E2E_TMP/work
mkdir -p "$work"
chown 65534:65534 "$work"
chmod 1777 "$work"  # anyone could write where the programs are started
# as UID PROGRAM [ARGS...]: runs it in $work with only the environment given through `env`.
as() {
  local uid=$1
  shift
  (cd "$work" && exec setpriv --reuid="$uid" --regid="$uid" --clear-groups \
    env -i PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy HXD_MESSAGEBOX_ANSWER=ok ${DISPLAY:+DISPLAY=$DISPLAY} \
    "${extra_env[@]}" "$@") >"$E2E_TMP/as.out" 2>"$E2E_TMP/as.err"
}
extra_env=()

# --- no home: a user with no password entry and no HOME ----------------------------------
getent passwd 54321 >/dev/null && e2e_fail "uid 54321 has an entry; pick another"
for prog in "$game" "$launcher"; do
  name=$(basename "$prog")
  extra_env=()
  as 54321 "$prog"
  e2e_expect_eq "$?" 1 "$name without a home refuses"
  e2e_expect_in "$E2E_TMP/as.err" "no home folder" "$name says why"
  e2e_expect_eq "$(ls -A "$work")" "" "$name without a home writes nothing where it stands"
done
stage_unchanged "no home"

# --- the user folders may not lie in the data --------------------------------------------
extra_env=(HOME=/nonexistent XDG_DATA_HOME="$data")
as 65534 "$game"
e2e_expect_eq "$?" 1 "saves inside the data folder are refused"
e2e_expect_in "$E2E_TMP/as.err" "must not lie in one another" "the refusal says why"
stage_unchanged "user folders in the data"

# --- no data: missing, then unreadable -----------------------------------------------------
home=$E2E_TMP/home
fresh_home() { rm -rf "$home"; mkdir -p "$home"; chown 65534:65534 "$home"; }
fresh_home
extra_env=(HOME="$home")
chmod 000 "$data"
for prog in "$game" "$launcher"; do
  as 65534 "$prog"
  e2e_expect_eq "$?" 1 "$(basename "$prog") with an unreadable data folder refuses"
  e2e_expect_in "$E2E_TMP/as.err" "cannot read the game's data folder" "$(basename "$prog") says why"
done
chmod 755 "$data"
mv "$data" "$data.away"
for prog in "$game" "$launcher"; do
  as 65534 "$prog"
  e2e_expect_eq "$?" 1 "$(basename "$prog") without its data folder refuses"
  e2e_expect_in "$E2E_TMP/as.err" "is missing" "$(basename "$prog") says the data is missing"
done
mv "$data.away" "$data"
e2e_expect_eq "$(ls -A "$home" "$work" | grep -v ':$' | tr -d '\n')" "" "nothing was written without data"
stage_unchanged "no data"

# --- seeding: the folders, and a start killed or failing at each write -------------------------
cfg=$home/.config/hexadrome
share=$home/.local/share/hexadrome
defaults=$data/gamedata
# The player's files after a start: each is missing or exactly its default, never torn.
check_whole() {
  local f dir
  for f in gsetup.sgs ginfo.sgs ghscr.sgs; do
    dir=$share
    [ "$f" = gsetup.sgs ] && dir=$cfg
    [ -e "$dir/$f" ] || continue
    cmp -s "$dir/$f" "$defaults/$f" || e2e_fail "$1: $f is torn ($(stat -c %s "$dir/$f") bytes)"
  done
}
check_mended() {
  local f dir
  for f in gsetup.sgs ginfo.sgs ghscr.sgs; do
    dir=$share
    [ "$f" = gsetup.sgs ] && dir=$cfg
    cmp -s "$dir/$f" "$defaults/$f" || e2e_fail "$1: $f was not mended by the next start"
  done
  if ls -A "$cfg" "$share" | grep -q hxdtmp; then e2e_fail "$1: a temporary was left"; fi
}
# Without a display the game ends at its first window step (no vsetup.dat yet: exit 20) after
# it seeded the folders.
fresh_home
extra_env=(HOME="$home")
as 65534 "$game"
e2e_expect_eq "$?" 20 "a start without a record ends after seeding"
check_mended "a plain first start"
for d in .config .config/hexadrome .local .local/share .local/share/hexadrome; do
  e2e_expect_eq "$(stat -c %a "$home/$d")" 700 "~/$d is the player's alone"
done
for fault in signal=KILL error=EIO error=ENOSPC; do
  for n in 1 2 3 4 5 6; do
    fresh_home
    as 65534 strace -f --seccomp-bpf -o /dev/null -e trace=write -e inject=write:$fault:when=$n "$game"
    check_whole "$fault at write $n"
    as 65534 "$game"
    check_mended "after $fault at write $n"
  done
  e2e_log "ok: $fault at each write leaves whole files that the next start mends"
done

# --- vsetup.dat the player cannot read: the game's message and exit status, and the reason ---
fresh_home
extra_env=(HOME="$home")
as 65534 "$game"  # seeds, as a first start does
printf 'record twenty bytes.' >"$cfg/vsetup.dat"
chown 65534:65534 "$cfg/vsetup.dat"
chmod 000 "$cfg/vsetup.dat"
as 65534 "$game"
e2e_expect_eq "$?" 20 "the game without a readable record"
e2e_expect_in "$E2E_TMP/as.err" "vsetup.dat: Permission denied" "the game names the record and the reason"
e2e_expect_in "$E2E_TMP/as.err" "Video setup file vsetup.dat could not be loaded" "the game's message stays"

# --- a read-only vsetup.dat, and a folder in its place: the launcher ends with its message and
# exit status and keeps what is there ----------------------------------------------------------
e2e_start_xvfb
launcher_close() { # WHAT: opens the dialog, closes it (which saves the record)
  (cd "$work" && exec setpriv --reuid=65534 --regid=65534 --clear-groups env -i PATH=/usr/bin:/bin \
    SDL_AUDIODRIVER=dummy HXD_MESSAGEBOX_ANSWER=ok DISPLAY="$DISPLAY" HOME="$home" "$launcher") \
    >"$E2E_TMP/launcher.out" 2>"$E2E_TMP/launcher.err" &
  E2E_PID=$!
  E2E_ERR=$E2E_TMP/launcher.err
  e2e_wait_window "Hexadrome " 30
  sleep 0.5
  e2e_close_window "$E2E_WIN"
  e2e_wait_exit 15
  e2e_expect_eq "$E2E_STATUS" 1 "$1: the launcher cannot save the record"
}
chmod 444 "$cfg/vsetup.dat"
launcher_close "a read-only record"
e2e_expect_in "$E2E_ERR" "vsetup.dat: Permission denied" "standard error names the file and the reason"
e2e_expect_eq "$(cat "$cfg/vsetup.dat")" "record twenty bytes." "the read-only record is kept"
rm -f "$cfg/vsetup.dat"
mkdir "$cfg/vsetup.dat"
touch "$cfg/vsetup.dat/kept"
chown -R 65534:65534 "$cfg/vsetup.dat"
launcher_close "a folder in place of the record"
e2e_expect_in "$E2E_ERR" "vsetup.dat: Is a directory" "standard error says a folder is in the way"
[ -f "$cfg/vsetup.dat/kept" ] || e2e_fail "the folder in place of the record was touched"
e2e_pass
