#!/usr/bin/env bash
# Demos are files players share: whatever a demo file holds, the game and the level runner refuse
# it with a reason and exit status 2 before opening a window or loading a level. A table of
# hostile demos (things that are no file, a file far too large, a huge window, every carried value
# at its extremes, counts past the pools) goes through `hxd --playdemo`, `hxd --timedemo` and
# `levelrun --timedemo`: each must end with 2 and name the reason, never with a signal, a hang,
# a sanitizer report or more than 50 MB of memory. A real recording still plays through all three.
. "$(dirname "$0")/lib.sh"
e2e_init demo_hostile
e2e_start_xvfb
e2e_make_rundir
: "${HXD_DEMO_FORGE:?HXD_DEMO_FORGE is not set (run through ctest)}"
[ -x /usr/bin/time ] || { e2e_log "SKIP: /usr/bin/time (package time) is not installed"; exit 77; }

max_rss_kb=$((50 * 1024))
d="$E2E_TMP/demos"
mkdir -p "$d"

# A real demo to start from: a few dozen frames of the autopilot on level 1.
(cd "$E2E_RUN" && "$HXD_LEVELRUN" --level 1 --size 160x120 --autopilot --frames 40 --draw-from 1000 \
    --record "$d/real.hxdemo" --out "$E2E_TMP") >"$E2E_TMP/record.out" 2>"$E2E_TMP/record.err"
e2e_expect_eq "$?" 0 "recording the real demo"

# play WHO FILE TAG: runs one player on FILE with a time limit and the memory measured; sets
# status, rss (kB) and the output files $E2E_TMP/TAG.{out,err}.
play() {
  local who=$1 file=$2 tag=$3 cmd
  case $who in
    hxd-play) cmd=("$HXD_HXD" --playdemo "$file") ;;
    hxd-time) cmd=("$HXD_HXD" --timedemo "$file") ;;
    levelrun) cmd=("$HXD_LEVELRUN" --timedemo "$file" --draw-from 100000 --out "$E2E_TMP") ;;
  esac
  (cd "$E2E_RUN" && timeout -k 5 60 /usr/bin/time -f "%M" -o "$E2E_TMP/$tag.rss" "${cmd[@]}") \
      >"$E2E_TMP/$tag.out" 2>"$E2E_TMP/$tag.err" </dev/null
  status=$?
  rss=$(tail -n1 "$E2E_TMP/$tag.rss" 2>/dev/null)
}

for who in hxd-play hxd-time levelrun; do
  play $who "$d/real.hxdemo" "real-$who"
  e2e_expect_eq "$status" 0 "$who plays the real demo"
done

# The cases: NAME | how the demo is made (a forge's fields, or a special) | text the reason holds.
mkfifo "$d/fifo.hxdemo"
mkdir "$d/folder.hxdemo"
truncate -s 200M "$d/huge.hxdemo"
cases=(
  "dev-zero|path:/dev/zero|not a regular file"
  "fifo|path:$d/fifo.hxdemo|not a regular file"
  "folder|path:$d/folder.hxdemo|not a regular file"
  "file-over-cap|path:$d/huge.hxdemo|larger than"
  "missing|path:$d/none.hxdemo|No such file or directory"
  "window-32767|width=32767 height=32767|window size out of range"
  "window-16384|width=16384 height=16384|window width 16384"
  "window-wide|width=9000|window width 9000"
  "window-zero|height=0|window size out of range"
  "score-max|score=2147483647|score 2147483647"
  "score-min|score=-2147483648|score -2147483648"
  "shield-max|shield=2147483647|shield 2147483647"
  "shield-min|shield=-2147483648|shield -2147483648"
  "ammo-max|ammo=2147483647|ammunition 2147483647"
  "ammo-min|ammo=-2147483648|ammunition -2147483648"
  "weapon-max|weapon=2147483647|weapon level 2147483647"
  "weapon-zero|weapon=0|weapon level 0"
  "bombs-max|bombs=2147483647|smart bombs 2147483647"
  "bombs-min|bombs=-2147483648|smart bombs -2147483648"
  "lives-max|lives=2147483647|lives 2147483647"
  "lives-min|lives=-2147483648|lives -2147483648"
  "steer-nan|steerX=nan|steering x nan"
  "camera-choice|cameraTarget=-2147483648|camera distance choice"
  "fps-negative|fps=-1|frame rate -1"
  "entry-max|record.0.entryX=2147483647|record 0 entryX 2147483647"
  "entry-min|record.4.entryX=-2147483648|record 4 entryX -2147483648"
  "ground-max|record.10.groundZ=2147483647|record 10 groundZ 2147483647"
  "refdx-min|record.1.refDX=-2147483648|record 1 refDX -2147483648"
  "refx-inf|record.2.refX=inf|record 2 refX inf"
  "checkx-huge|record.3.checkX=1e30|record 3 checkX"
  "jumpref-nan|record.5.jumpRefX=nan|record 5 jumpRefX nan"
  "height-nan|record.11.z=nan|record 11 z nan"
  "heading-inf|record.12.heading=-inf|record 12 heading -inf"
  "timer-huge|record.13.entryTimer=1e38|record 13 entryTimer"
  "record-lives|record.0.lives=2147483647|record 0 lives 2147483647"
  "record-flags|record.6.flags=255|record 6 flags 0xff"
  "level-past-catalogue|level=11|no such level"
  "level-min|level=-2147483648|no such level"
  "frames-past-bytes|frameCount=4294967295|more frames than bytes"
  "events-past-pool|events=5000|too many events in a frame"
)

for c in "${cases[@]}"; do
  IFS='|' read -r name how reason <<<"$c"
  if [ "${how#path:}" != "$how" ]; then
    file=${how#path:}
  else
    file="$d/$name.hxdemo"
    # shellcheck disable=SC2086  # the fields are words on purpose
    "$HXD_DEMO_FORGE" "$d/real.hxdemo" "$file" $how || e2e_fail "$name: demo_forge failed"
  fi
  for who in hxd-play hxd-time levelrun; do
    tag="$name-$who"
    play $who "$file" "$tag"
    [ "$status" -eq 124 ] || [ "$status" -eq 137 ] && e2e_fail "$tag: still running after 60 s"
    [ "$status" -gt 128 ] && e2e_fail "$tag: ended by signal $((status - 128))"
    e2e_expect_eq "$status" 2 "$tag: exit status"
    grep -qF -- "$reason" "$E2E_TMP/$tag.err" ||
      e2e_fail "$tag: reason '$reason' not on standard error: $(head -c 300 "$E2E_TMP/$tag.err")"
    grep -qF -- "$file" "$E2E_TMP/$tag.err" || e2e_fail "$tag: the path is not named"
    if grep -qE "AddressSanitizer|runtime error|LeakSanitizer|terminate called" "$E2E_TMP/$tag.err"; then
      e2e_fail "$tag: $(grep -m1 -E "AddressSanitizer|runtime error|LeakSanitizer|terminate called" "$E2E_TMP/$tag.err")"
    fi
    [ -n "$rss" ] && [ "$rss" -le "$max_rss_kb" ] || e2e_fail "$tag: used ${rss:-?} kB, more than $max_rss_kb"
  done
  e2e_log "ok: $name refused by all three ($reason)"
done
e2e_pass
