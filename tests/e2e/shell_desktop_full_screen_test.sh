#!/usr/bin/env bash
# Desktop full screen from the options file, on a 16:9 screen with no window manager: no mode
# switch and no question for a mode the display lacks; the window covers the screen and the
# 800 x 600 picture keeps its shape between black bars, drawn at the mode's size or, with the
# native render size, at the screen's.
. "$(dirname "$0")/lib.sh"
e2e_init shell_desktop_full_screen
e2e_start_xvfb 1280x720x24
e2e_make_rundir
export HXD_MESSAGEBOX_ANSWER=no

strip_lit() {
  convert "$1" -crop "$3x720+$2+0" +repage -format '%[fx:mean>0.02]' info:
}

for size in mode native; do
  printf 'version = 1\ndisplay.fullscreen = desktop\ndisplay.render-size = %s\n' "$size" \
    >"$E2E_RUN/gamedata/options.cfg"
  e2e_write_vsetup 800 600 16 1 3
  e2e_start hxd
  e2e_wait_window Hexadrome
  e2e_expect_eq "$(e2e_window_geometry "$E2E_WIN")" "1280 720 0 0" "the window covers the screen ($size)"
  e2e_wait_screen "desktop_full_screen_$size" 'mean>0.05' "a drawn picture" 60 "" root
  e2e_expect_eq "$(strip_lit "$E2E_SHOT" 10 140)" 0 "black bar on the left ($size)"
  e2e_expect_eq "$(strip_lit "$E2E_SHOT" 1130 140)" 0 "black bar on the right ($size)"
  e2e_expect_eq "$(strip_lit "$E2E_SHOT" 170 940)" 1 "the picture between them ($size)"
  e2e_close_window "$E2E_WIN"
  e2e_wait_exit
  e2e_expect_eq "$E2E_STATUS" 0 "exit status ($size)"
  if grep -q "Fullscreen mode not supported" "$E2E_ERR"; then e2e_fail "the mode question was asked"; fi
done
e2e_pass
