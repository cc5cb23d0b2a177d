#!/usr/bin/env bash
# Every way the game ends, in the run directory (the table is in exits_table.sh): the documented
# exit status, no crash on the way out, the options Setup set saved, every save file old or new.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/exits_table.sh"
e2e_init shell_exits
e2e_start_xvfb
e2e_make_rundir
gamedata=$(find "$E2E_RUN" -maxdepth 1 -iname gamedata -type d | head -n1)
src=$(cd "$HXD_GAME_DIR" && pwd)

exits_fresh() {
  local f
  for f in gsetup.sgs ginfo.sgs ghscr.sgs; do cp --remove-destination "$src/gamedata/$f" "$gamedata/$f"; done
  e2e_write_vsetup 640 480 32 0 2
}
exits_start() { e2e_start hxd; }
exits_setup_file() { echo "$gamedata/gsetup.sgs"; }
exits_saves_dir() { echo "$gamedata"; }
exits_data_dir() { echo "$E2E_RUN"; }

exits_table
e2e_pass
