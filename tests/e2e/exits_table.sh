# Every way the game ends, as a table, for one layout (sourced by shell_exits_*_test.sh after
# lib.sh). The layout script defines:
#   exits_fresh        a new set of player files (the run directory's, or a new home)
#   exits_start        starts the game in the background: E2E_PID, E2E_ERR
#   exits_setup_file   prints the path of gsetup.sgs
#   exits_saves_dir    prints the folder of ginfo.sgs and ghscr.sgs
#   exits_data_dir     prints the data folder (du2/, gamedata/)
# Each case checks the exit status, that no crash or checked-build report reached standard
# error, that the options file holds what Setup set, and that every save file is the old one or
# a whole new one.

exits_tap() { e2e_menu_tap "$E2E_WIN" "$1"; }

# The logo at rest, then the title, then the menu's moving backdrop.
exits_to_menu() {
  e2e_wait_screen "exits_${exits_case}_logo" 'mean>0.8 && mean<0.99' "the logo" 90 1500
  e2e_wait_screen "exits_${exits_case}_title" 'mean<0.6 && mean>0.02' "the title" 90 1500
  e2e_wait_frames 6 90
}

# Setup, Rotate view switched, Go Back (two up from the first item, past Options at the end):
# Main with Setup highlighted.
exits_switch_rotate_view() {
  exits_tap Down
  exits_tap Down
  exits_tap Return
  exits_tap Return
  exits_tap Up
  exits_tap Up
  exits_tap Return
}

# A new player "A" in the first slot: the level starts.
exits_to_level() {
  exits_tap Return
  xdotool keydown shift; exits_tap a; xdotool keyup shift
  exits_tap Return
  exits_tap Return
  exits_tap Down
  # A level that cannot load ends the game on the frame that takes this key.
  xdotool keydown Return sleep 0.1 keyup Return
}

exits_option_byte() { od -An -tu1 -j2 -N1 "$(exits_setup_file)" 2>/dev/null | tr -d ' '; }

# The save files as they were before the run, for exits_check_saves.
exits_note_saves() {
  local d f
  d=$(exits_saves_dir)
  exits_before=""
  for f in ginfo.sgs ghscr.sgs; do
    exits_before+="$f $( [ -f "$d/$f" ] && sha256sum <"$d/$f" | cut -c1-16)"$'\n'
  done
}

exits_check_saves() {
  local d f size want old
  d=$(exits_saves_dir)
  for f in ginfo.sgs ghscr.sgs; do
    [ -e "$d/$f" ] || continue
    size=$(stat -c %s "$d/$f")
    want=360
    [ "$f" = ghscr.sgs ] && want=100
    old=$(awk -v f="$f" '$1 == f { print $2 }' <<<"$exits_before")
    if [ "$(sha256sum <"$d/$f" | cut -c1-16)" != "$old" ] && [ "$size" != "$want" ]; then
      e2e_fail "$exits_case: $f is neither the old file nor a whole new one ($size bytes)"
    fi
  done
  for f in "$d"/.*hxdtmp-*; do
    [ -e "$f" ] && e2e_fail "$exits_case: a temporary was left behind: $f"
  done
  return 0
}

exits_check_stderr() {
  local bad
  bad=$(grep -E "terminate called|AddressSanitizer|LeakSanitizer|runtime error:|Segmentation" "$E2E_ERR" | head -n 3)
  [ -z "$bad" ] || e2e_fail "$exits_case: $bad"
}

# exits_run CASE WANT_STATUS: runs one case of the table.
exits_run() {
  exits_case=$1
  local want=$2 rotate="" before_rotate=""
  exits_fresh
  case $exits_case in
    missing_model) mv "$(exits_data_dir)/du2/vexlogo.du2" "$E2E_TMP/vexlogo.du2" ;;
    damaged_level)
      # A copy of its own: in the run directory the file is a link to the shared data.
      local lif
      lif="$(exits_data_dir)/gamedata/ldata/lev1h.lif"
      cp "$lif" "$E2E_TMP/lev1h.lif"
      rm -f "$lif"
      head -c 10 "$E2E_TMP/lev1h.lif" >"$lif" ;;
  esac
  exits_note_saves
  exits_start
  # Without its first model the game ends before its window is seen.
  if [ "$exits_case" != missing_model ]; then
    e2e_wait_window Hexadrome 30
    # A slow start (the checked build) names its window a while before it is shown.
    local i
    for i in $(seq 300); do
      xwininfo -id "$E2E_WIN" 2>/dev/null | grep -q IsViewable && break
      sleep 0.1
    done
    e2e_focus "$E2E_WIN"
  fi
  case $exits_case in
    logo_close) e2e_wait_frames 2 60; e2e_close_window "$E2E_WIN" ;;
    logo_sigterm) e2e_wait_frames 2 60; kill -TERM "$E2E_PID" ;;
    logo_sigint) e2e_wait_frames 2 60; kill -INT "$E2E_PID" ;;
    logo_sighup) e2e_wait_frames 2 60; kill -HUP "$E2E_PID" ;;
    missing_model) ;;
    menu_exit_game | menu_close | menu_sigterm)
      exits_to_menu
      before_rotate=$(exits_option_byte)
      exits_switch_rotate_view
      rotate=$((1 - before_rotate))
      case $exits_case in
        menu_exit_game)
          exits_tap Down
          exits_tap Down
          exits_tap Return
          xdotool keydown Return sleep 0.1 keyup Return ;;
        menu_close) e2e_close_window "$E2E_WIN" ;;
        menu_sigterm) kill -TERM "$E2E_PID" ;;
      esac ;;
    play_close | damaged_level)
      exits_to_menu
      exits_to_level
      if [ "$exits_case" = play_close ]; then
        e2e_wait_frames 3 90
        e2e_wait_screen "exits_${exits_case}_intro" 'mean>0.05' "the level intro" 90 1500
        e2e_wait_frames 20 90
        e2e_close_window "$E2E_WIN"
      fi ;;
  esac
  e2e_wait_exit 60
  case $exits_case in
    missing_model) mv "$E2E_TMP/vexlogo.du2" "$(exits_data_dir)/du2/vexlogo.du2" ;;
    damaged_level) cp --remove-destination "$E2E_TMP/lev1h.lif" "$(exits_data_dir)/gamedata/ldata/lev1h.lif" ;;
  esac
  e2e_expect_eq "$E2E_STATUS" "$want" "$exits_case: exit status"
  exits_check_stderr
  if [ -n "$rotate" ]; then
    e2e_expect_eq "$(exits_option_byte)" "$rotate" "$exits_case: the Rotate view set in Setup is saved"
  fi
  case $exits_case in
    missing_model) e2e_expect_in "$E2E_ERR" "vexlogo.du2" "$exits_case: the model is named" ;;
    damaged_level) e2e_expect_in "$E2E_ERR" "Land image" "$exits_case: the level's image is reported" ;;
    play_close)
      e2e_expect_eq "$(dd if="$(exits_saves_dir)/ginfo.sgs" bs=1 skip=37 count=1 2>/dev/null)" A \
        "$exits_case: the new player is saved" ;;
  esac
  exits_check_saves
}

# The whole table: the case and the exit status each must end with (-12 and -20 reach the
# parent as 244 and 236).
exits_table() {
  local row
  while read -r row; do
    [ -n "$row" ] || continue
    # shellcheck disable=SC2086
    exits_run $row
  done <<'EOF'
logo_close 0
logo_sigterm 0
logo_sigint 0
logo_sighup 0
missing_model 244
menu_exit_game 0
menu_close 0
menu_sigterm 0
play_close 0
damaged_level 236
EOF
}
