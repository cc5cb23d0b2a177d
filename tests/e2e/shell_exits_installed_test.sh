#!/usr/bin/env bash
# Every way the game ends, installed (a DESTDIR stage of cmake --install, a fresh home for each
# case, started from an unrelated folder): the table of exits_table.sh. scripts/sanitize.sh runs
# it in the checked build too.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/exits_table.sh"
command -v cmake >/dev/null || { echo "SKIP: cmake is not installed"; exit 77; }
e2e_init shell_exits_installed
: "${HXD_BINARY_DIR:?run through ctest}"
e2e_start_xvfb

stage=$E2E_TMP/stage
DESTDIR=$stage cmake --install "$HXD_BINARY_DIR" --prefix /usr >"$E2E_TMP/install.log" 2>&1 ||
  e2e_fail "cmake --install: $(tail -n 3 "$E2E_TMP/install.log")"
game=$(find "$stage" -type f -name hxd -perm -u+x | head -n1)
[ -n "$game" ] || e2e_fail "no installed hxd"
data=$(dirname "$(find "$stage" -type d -name du2 | head -n1)")
[ -d "$data/gamedata" ] || e2e_fail "no installed data folder"
home=$E2E_TMP/home
mkdir -p "$E2E_TMP/elsewhere"

exits_fresh() {
  rm -rf "$home"
  mkdir -p "$home/.config/hexadrome"
  local E2E_RUN=$home/.config/hexadrome
  # The record the launcher writes: 640 x 480 in a window.
  mkdir -p "$E2E_RUN/gamedata"
  e2e_write_vsetup 640 480 32 0 2
  mv "$E2E_RUN/gamedata/vsetup.dat" "$E2E_RUN/vsetup.dat"
  rmdir "$E2E_RUN/gamedata"
}
exits_start() {
  E2E_OUT=$E2E_TMP/hxd.out
  E2E_ERR=$E2E_TMP/hxd.err
  # The checked build (scripts/sanitize.sh) needs its runtime and the GL driver loaded first.
  (cd "$E2E_TMP/elsewhere" && exec env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" \
    ${HXD_PRELOAD:+LD_PRELOAD="$HXD_PRELOAD"} \
    ${HXD_GAME_ASAN_OPTIONS:+ASAN_OPTIONS="$HXD_GAME_ASAN_OPTIONS"} "$game") \
    >"$E2E_OUT" 2>"$E2E_ERR" &
  E2E_PID=$!
}
exits_setup_file() { echo "$home/.config/hexadrome/gsetup.sgs"; }
exits_saves_dir() { echo "$home/.local/share/hexadrome"; }
exits_data_dir() { echo "$data"; }

exits_table
e2e_pass
