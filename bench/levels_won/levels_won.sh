#!/usr/bin/env bash
# Whether the test players finish every level: each level is played from its start with several
# fixed seeds in the level runner (offscreen, small window, fixed TimeFactor), each run in a
# private copy of the run directory, many runs at once. The players are the autopilot (sees the
# whole World every frame) and the human-speed player (sees the screen, a reaction late); each
# plays on the chosen difficulties. Prints every run, then per level, player and difficulty the
# seeds won (quota collected within the time limit), the median game time of the won runs, the
# lives lost and the cubes collected. The exit status counts the autopilot's levels only: the
# human-speed player's figures are for reading.
set -uo pipefail

usage() {
  cat <<'USAGE'
usage: levels_won [--levels A-B|N,N,...] [--seeds N] [--first-seed S] [--jobs N]
                  [--time-factor F] [--minutes M] [--size WxH] [--levelrun FILE]
                  [--game-dir DIR] [--keep DIR] [--players P,P] [--difficulties D,D]
                  [--reaction MS]

  --levels       levels to play (default 1-10)
  --seeds        seeds per level (default 5): S, S+1, ...
  --first-seed   the first seed (default 1)
  --jobs         runs at once (default: half the processors)
  --time-factor  the fixed TimeFactor of every frame (default 2: 25 frames a second of game time)
  --minutes      game time a run may take (default 30)
  --size         window size (default 160x120)
  --levelrun     the level runner (default $HXD_LEVELRUN, else the one of the build)
  --game-dir     the run directory with the generated data (default $HXD_GAME_DIR)
  --keep DIR     keep every run's output in DIR
  --players      autopilot, human or both (default autopilot,human)
  --difficulties classic, modern or both (default classic)
  --reaction     the human-speed player's reaction time in ms (default 250)
USAGE
}

bad() {
  echo "levels_won: $1" >&2
  exit 2
}

levels="1-10"
seeds=5
first_seed=1
jobs=$(($(nproc 2>/dev/null || echo 2) / 2))
[ "$jobs" -ge 1 ] || jobs=1
time_factor=2
minutes=30
size=160x120
levelrun=${HXD_LEVELRUN:-}
game_dir=${HXD_GAME_DIR:-}
keep=""
players="autopilot,human"
difficulties="classic"
reaction=250

is_count() { [[ "$1" =~ ^[0-9]+$ ]] && [ "$1" -ge 1 ]; }
while [ $# -gt 0 ]; do
  opt=$1
  case "$opt" in
    -h | --help) usage; exit 0 ;;
    --levels | --seeds | --first-seed | --jobs | --time-factor | --minutes | --size | --levelrun | \
      --game-dir | --keep | --players | --difficulties | --reaction)
      [ $# -ge 2 ] || bad "$opt needs a value"
      val=$2
      shift 2
      case "$opt" in
        --levels) levels=$val ;;
        --seeds) is_count "$val" || bad "--seeds: not a count: $val"; seeds=$val ;;
        --first-seed) [[ "$val" =~ ^[0-9]+$ ]] || bad "--first-seed: not a number: $val"; first_seed=$val ;;
        --jobs) is_count "$val" || bad "--jobs: not a count: $val"; jobs=$val ;;
        --time-factor)
          [[ "$val" =~ ^[0-9]+(\.[0-9]+)?$ ]] && awk -v f="$val" 'BEGIN { exit !(f > 0 && f <= 20) }' ||
            bad "--time-factor: not a number above 0 and at most 20: $val"
          time_factor=$val ;;
        --minutes) is_count "$val" || bad "--minutes: not a count: $val"; minutes=$val ;;
        --size) [[ "$val" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || bad "--size: not WxH: $val"; size=$val ;;
        --levelrun) levelrun=$val ;;
        --game-dir) game_dir=$val ;;
        --keep) keep=$val ;;
        --players) [[ "$val" =~ ^(autopilot|human)(,(autopilot|human))*$ ]] || bad "--players: not autopilot,human: $val"; players=$val ;;
        --difficulties) [[ "$val" =~ ^(classic|modern)(,(classic|modern))*$ ]] || bad "--difficulties: not classic,modern: $val"; difficulties=$val ;;
        --reaction) [[ "$val" =~ ^[0-9]+$ ]] && [ "$val" -le 1000 ] || bad "--reaction: not 0..1000 ms: $val"; reaction=$val ;;
      esac ;;
    *) bad "unknown option: $opt" ;;
  esac
done

# The level list: a range or single levels, each 1 to 10.
level_list=()
IFS=',' read -r -a parts <<<"$levels"
for p in "${parts[@]}"; do
  if [[ "$p" =~ ^([0-9]+)-([0-9]+)$ ]]; then
    for ((l = BASH_REMATCH[1]; l <= BASH_REMATCH[2]; ++l)); do level_list+=("$l"); done
  elif [[ "$p" =~ ^[0-9]+$ ]]; then
    level_list+=("$p")
  else
    bad "--levels: not a level list: $levels"
  fi
done
[ ${#level_list[@]} -gt 0 ] || bad "--levels: no level in $levels"
for l in "${level_list[@]}"; do [ "$l" -ge 1 ] && [ "$l" -le 10 ] || bad "--levels: no level $l"; done

[ -n "$levelrun" ] && [ -x "$levelrun" ] || { echo "levels_won: no level runner (--levelrun)" >&2; exit 1; }
[ -n "$game_dir" ] && [ -d "$game_dir" ] || { echo "levels_won: no run directory (--game-dir)" >&2; exit 1; }
levelrun=$(cd "$(dirname "$levelrun")" && pwd)/$(basename "$levelrun")
game_dir=$(cd "$game_dir" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/levels_won.XXXXXX")
trap 'rm -rf "$work"' EXIT
frames=$(awk -v m="$minutes" -v f="$time_factor" 'BEGIN { printf "%d", m * 60 * 50 / f }')

IFS=',' read -r -a player_list <<<"$players"
IFS=',' read -r -a difficulty_list <<<"$difficulties"

# One run: its own run directory (links to the shared data, real copies of the files the game
# writes), its output kept, one result line:
# level seed won seconds lives-lost cubes exit player difficulty.
run_one() {
  local level=$1 seed=$2 player=$3 difficulty=$4
  local dir="$work/l${level}_s${seed}_${player}_${difficulty}"
  local how=--autopilot
  [ "$player" = human ] && how="--human --reaction $reaction"
  mkdir -p "$dir/run"
  cp -rs "$game_dir"/. "$dir/run"/
  find "$dir/run" -type l \( -iname '*.sgs' -o -iname 'vsetup.dat' \) -print0 |
    while IFS= read -r -d '' f; do cp --remove-destination "$(readlink "$f")" "$f"; done
  (cd "$dir/run" && LP_NUM_THREADS=1 SDL_AUDIODRIVER=dummy "$levelrun" --level "$level" \
    --seed "$seed" --size "$size" --offscreen $how --difficulty "$difficulty" \
    --time-factor "$time_factor" --frames "$frames") >"$dir/out" 2>"$dir/err"
  local status=$?
  # "autopilot: quota collected after F frames (S s of game time)" and
  # "autopilot: cubes C, other pick-ups P, lives lost L, ..." ("human:" for the other player)
  awk -v level="$level" -v seed="$seed" -v status="$status" -v player="$player" \
    -v difficulty="$difficulty" '
    /^(autopilot|human): .* after [0-9]+ frames/ {
      won = ($0 ~ /quota collected/) ? 1 : 0
      for (i = 1; i < NF; ++i) if ($(i + 1) == "s" && $i ~ /^\(/) seconds = substr($i, 2)
    }
    /^(autopilot|human): cubes/ {
      for (i = 1; i < NF; ++i) {
        if ($i == "cubes") { cubes = $(i + 1); sub(",", "", cubes) }
        if ($i == "lost") { lives = $(i + 1); sub(",", "", lives) }
      }
    }
    END {
      if (seconds == "") { won = 0; seconds = -1; lives = -1; cubes = -1 }
      if (status != 0) won = 0
      print level, seed, won, seconds, lives, cubes, status, player, difficulty
    }' "$dir/out"
}
export -f run_one
export work game_dir levelrun size time_factor frames reaction

echo "levels_won: ${#level_list[@]} levels x $seeds seeds x players $players x difficulties $difficulties, TimeFactor $time_factor, at most $minutes minutes of game time ($frames frames), $size offscreen, $jobs at once"
start=$(date +%s)
for l in "${level_list[@]}"; do
  for ((s = first_seed; s < first_seed + seeds; ++s)); do
    for p in "${player_list[@]}"; do
      for d in "${difficulty_list[@]}"; do echo "$l $s $p $d"; done
    done
  done
done | xargs -P "$jobs" -n 4 bash -c 'run_one "$0" "$1" "$2" "$3"' >"$work/results"
took=$(($(date +%s) - start))
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  for d in "$work"/l*_s*_*; do cp "$d/out" "$keep/$(basename "$d").out"; cp "$d/err" "$keep/$(basename "$d").err"; done
  cp "$work/results" "$keep/results"
fi

echo
echo "run by run (level seed won game-seconds lives-lost cubes exit player difficulty):"
sort -k1,1n -k8,8 -k9,9 -k2,2n "$work/results" | sed 's/^/  /'
echo
printf "%-6s %-10s %-10s %-10s %-18s %-11s %-10s\n" "level" "player" "difficulty" "seeds won" \
  "median game time" "lives lost" "cubes"
failed=0
for l in "${level_list[@]}"; do
  for p in "${player_list[@]}"; do
    for d in "${difficulty_list[@]}"; do
      awk -v l="$l" -v n="$seeds" -v p="$p" -v d="$d" '
        $1 == l && $8 == p && $9 == d {
          if ($3 == 1) { t[++w] = $4 } if ($5 >= 0) lives += $5; if ($6 >= 0) cubes += $6
        }
        END {
          if (w > 0) {
            for (i = 1; i <= w; ++i) for (j = i + 1; j <= w; ++j) if (t[j] < t[i]) { x = t[i]; t[i] = t[j]; t[j] = x }
            med = (w % 2) ? t[(w + 1) / 2] : (t[w / 2] + t[w / 2 + 1]) / 2
            median = sprintf("%d:%04.1f", int(med / 60), med - 60 * int(med / 60))
          } else median = "-"
          printf "%-6d %-10s %-10s %-10s %-18s %-11d %-10d\n", l, p, d, (w + 0) "/" n, median, lives, cubes
          exit (p != "autopilot" || w * 5 >= n * 4) ? 0 : 1
        }' "$work/results" || failed=$((failed + 1))
    done
  done
done
echo
echo "levels_won: $failed autopilot level(s) below 4 in 5; wall time ${took} s"
