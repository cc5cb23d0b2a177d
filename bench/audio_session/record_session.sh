#!/usr/bin/env bash
# Records the game's sound output while the autopilot plays a level, then counts gaps and
# full-scale samples and draws a spectrogram of one minute. Slow frames are the point: a large
# window on llvmpipe with one rasteriser thread.
set -uo pipefail
usage() {
  cat <<'USAGE'
usage: record_session.sh [--build DIR] [--seconds S] [--size WxH] [--level N] [--time-factor F]
                         [--out DIR]
  --build    build directory with the game and the tools (default: build/ beside this script's tree)
  --seconds  length of play to record (default 180)
  --size     window size (default 1024x768)
  --level    level the autopilot plays (default 1)
  --time-factor  the autopilot's fixed TimeFactor (default 4: about the game's own pace at 12 fps)
  --out      where the recording, the report and the picture go (default BUILD/artifacts/audio_session)
Runs levelrun --autopilot --sound under SDL_AUDIODRIVER=disk with LP_NUM_THREADS=1 (LP_NUM_THREADS
and DISPLAY are taken from the environment when set; without DISPLAY levelrun runs offscreen).
USAGE
}
top=$(cd "$(dirname "$0")/../.." && pwd)
build="$top/build" seconds=180 size=1024x768 level=1 tf=4 out=""
bad() { echo "record_session.sh: $1" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    --help|-h) usage; exit 0 ;;
    --build) [ $# -ge 2 ] || bad "--build needs a directory"; build=$2; shift 2 ;;
    --seconds) [[ ${2:-} =~ ^[0-9]+$ ]] || bad "--seconds needs a whole number, not '${2:-}'"; seconds=$2; shift 2 ;;
    --size) [[ ${2:-} =~ ^[0-9]+x[0-9]+$ ]] || bad "--size needs WxH, not '${2:-}'"; size=$2; shift 2 ;;
    --level) [[ ${2:-} =~ ^([1-9]|10)$ ]] || bad "--level needs 1 to 10, not '${2:-}'"; level=$2; shift 2 ;;
    --time-factor) [[ ${2:-} =~ ^[0-9]+([.][0-9]+)?$ ]] || bad "--time-factor needs a number, not '${2:-}'"; tf=$2; shift 2 ;;
    --out) [ $# -ge 2 ] || bad "--out needs a directory"; out=$2; shift 2 ;;
    *) bad "unknown option $1" ;;
  esac
done
out=${out:-$build/artifacts/audio_session}
mkdir -p "$out" || exit 1
out=$(cd "$out" && pwd)  # levelrun works from the game directory
levelrun="$build/tools/levelrun/levelrun"
analyse="$build/bench/audio_session/audio_session"
[ -x "$levelrun" ] || { echo "record_session.sh: no $levelrun (build first)" >&2; exit 1; }
[ -x "$analyse" ] || { echo "record_session.sh: no $analyse (build first)" >&2; exit 1; }
raw="$out/session.raw"
rm -f "$raw"
display=()
[ -n "${DISPLAY:-}" ] || display=(--offscreen)
# The run ends after `seconds` of wall time whatever the frame rate: levelrun is asked for far
# more frames than it can draw, then closed.
echo "== recording $seconds s of level $level at $size into $raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" LP_NUM_THREADS=${LP_NUM_THREADS:-1} \
  "$levelrun" --game-dir "$build/game" --level "$level" --size "$size" "${display[@]}" \
  --autopilot --sound --time-factor "$tf" --frames 100000000 >"$out/levelrun.out" 2>"$out/levelrun.err" &
pid=$!
sleep "$seconds"
kill -INT "$pid" 2>/dev/null
sleep 1
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
grep -E "^(sound|level|autopilot|frames)" "$out/levelrun.out"
grep -q "^sound on" "$out/levelrun.out" || { echo "record_session.sh: the game had no sound device" >&2; exit 1; }
echo "== analysis"
"$analyse" "$raw" | tee "$out/report.txt"
if command -v sox >/dev/null; then
  wav="$out/session.wav"
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$raw" "$wav" &&
    sox -D "$wav" -n remix 1v0.5,2v0.5 trim 60 60 spectrogram -x 1200 -y 513 -z 90 \
      -t "level $level, autopilot, seconds 60 to 120" -o "$out/spectrogram.png" &&
    echo "spectrogram $out/spectrogram.png"
fi
