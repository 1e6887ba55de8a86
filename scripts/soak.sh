#!/usr/bin/env bash
# Long run (not a test): the saver plays a list of 20 movies under Xvfb at 1280x720 for
# MINUTES (default 30). Every SAMPLE seconds it sums PSS (and its anonymous part, the program's
# own memory), processes and open files over all the program's processes; the screen is watched
# to learn when each movie showed. At the end it reports the growth of each figure (a window
# after the first pass through the list against the last window) and every movie that left
# the screen earlier than its frames and the stall limit allow (stalled) or never showed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
MINUTES=${MINUTES:-30}
SAMPLE=${SAMPLE:-30}
STOP=${STOP:-2}   # FlashStopTime: seconds a movie stays after its last new frame

scripts/setup.sh >/dev/null
scripts/build.sh >/dev/null

out=$root/build/soak
rm -rf "$out"
mkdir -p "$out/movies"
c++ -std=c++20 -O2 -o "$out/screen_probe" bench/probe/screen_probe.cpp -lX11
swfwrite=$root/build/tools/swfwrite

# name width height fps frames shapes options: all 16:9, so each backdrop fills the screen.
movies=(
  "m01 1280 720 24 120 40 --compress" "m02 640 360 12 48 5 --stop" "m03 1280 720 30 150 80 --as3"
  "m04 960 540 24 96 20" "m05 320 180 12 36 3 --compress --stop" "m06 1280 720 30 90 200"
  "m07 640 360 24 120 10 --as3 --compress" "m08 1280 720 12 60 30 --stop" "m09 960 540 30 120 60"
  "m10 640 360 24 72 15 --compress" "m11 1280 720 24 144 40 --stop --compress"
  "m12 320 180 30 90 5" "m13 1280 720 24 48 100 --as3" "m14 960 540 12 48 8 --stop"
  "m15 640 360 30 150 25 --compress" "m16 1280 720 24 96 50" "m17 960 540 24 120 30 --as3"
  "m18 640 360 12 60 6 --stop --compress" "m19 1280 720 30 120 120 --compress"
  "m20 960 540 24 72 12"
)
declare -A length=() color_of=()
list=""
i=0
for movie in "${movies[@]}"; do
  read -r name w h fps frames shapes options <<<"$movie"
  i=$((i + 1))
  # A distinct backdrop for each movie, far from black and from each other.
  color=$(printf '%02X%02X%02X' $((40 + i * 9)) $((230 - i * 8)) $(((i * 61) % 200 + 40)))
  # shellcheck disable=SC2086
  "$swfwrite" --out "$out/movies/$name.swf" --width "$w" --height "$h" --fps "$fps" \
    --frames "$frames" --shapes "$shapes" --seed "$i" --bg "$color" --backdrop "$color" $options
  color_of[$color]=$name
  # Seconds from the first frame to the last one.
  length[$name]=$(awk -v f="$frames" -v r="$fps" 'BEGIN {printf "%.2f", (f - 1) / r}')
  list+="$out/movies/$name.swf=1"$'\n'
done

# shellcheck source=scripts/bench_common.sh
source scripts/bench_common.sh
bench_work_dir
mkdir -p "$work/saver"
start_xvfb
pids+=("$xvfb")

ln -s "$root/build/src/platform/linux/flashsaver" "$work/saver/Soak"
printf '[Set]\nFlashStopTime=%s\nFlashRandom=0\n[Flash]\n%s' "$STOP" "$list" >"$work/saver/Soak.002"
t0=$(date +%s%N)
"$work/saver/Soak" /s >"$out/saver.log" 2>&1 &
saver=$!
pids+=("$saver")
seconds=$((MINUTES * 60))
"$out/screen_probe" watch "$t0" "$seconds" >"$out/screen.log" &
watcher=$!
pids+=("$watcher")

echo "seconds pss_mb own_mb processes open_files" >"$out/samples"
end=$(($(date +%s) + seconds))
while [ "$(date +%s)" -lt "$end" ]; do
  sleep "$SAMPLE"
  kill -0 "$saver" 2>/dev/null || { echo "the saver ended early"; break; }
  count=0 files=0
  for pid in $(tree "$saver"); do
    fds=$(find "/proc/$pid/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l) || fds=0
    count=$((count + 1)) files=$((files + fds))
  done
  pss=$(memory_mb "$saver" Pss) own=$(memory_mb "$saver" Pss_Anon)
  echo "$((($(date +%s%N) - t0) / 1000000000)) $pss $own $count $files" >>"$out/samples"
done
# The watcher goes first: the screen going black as the saver ends is no movie stalling.
kill "$watcher" 2>/dev/null || true
kill "$saver" 2>/dev/null || true
wait "$saver" 2>/dev/null || true

echo "soak: $MINUTES minutes, ${#movies[@]} movies, FlashStopTime=$STOP (raw figures: $out)"
# Memory rises and falls by tens of MB as garbage is collected, so one sample against another
# says little: the first WINDOW seconds after one pass through the list (every movie loaded
# once) are compared with the last WINDOW seconds, by their medians and their highest values.
WINDOW=${WINDOW:-$((MINUTES * 60 / 6))}
awk -v pass=$((${#movies[@]} * 8)) -v window="$WINDOW" -v total=$((MINUTES * 60)) '
  function median(list, n,   sorted, i, j, t) {
    for (i = 1; i <= n; i++) sorted[i] = list[i]
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) {
        t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
      }
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
  }
  NR > 1 {
    for (i = 2; i <= 5; i++) {
      if ($1 >= pass && $1 < pass + window) { early[i, ++ne[i]] = $i; if ($i > etop[i]) etop[i] = $i }
      if ($1 > total - window) { late[i, ++nl[i]] = $i; if ($i > ltop[i]) ltop[i] = $i }
    }
  }
  END {
    if (ne[2] == 0 || nl[2] == 0 || pass + window > total - window) {
      print "too short: the windows after the first pass and at the end overlap"; exit
    }
    printf "windows of %d s: from %d s, and the last\n", window, pass
    split("PSS_MB own_MB processes open_files", name, " ")
    for (i = 2; i <= 5; i++) {
      for (k = 1; k <= ne[i]; k++) a[k] = early[i, k]
      for (k = 1; k <= nl[i]; k++) b[k] = late[i, k]
      m1 = median(a, ne[i]); m2 = median(b, nl[i])
      printf "%-11s median %6.0f -> %6.0f (%+.1f %%)  highest %6d -> %6d (%+.1f %%)\n", name[i - 1],
        m1, m2, (m2 - m1) * 100 / m1, etop[i], ltop[i], (ltop[i] - etop[i]) * 100 / etop[i]
    }
  }' "$out/samples"

# When each movie showed, from the screen record: a movie left sooner than its frames plus the
# stall limit allow (less a second of slack) stalled; one never seen did not load.
declare -A seen=()
stalled=0 shown=0
prev_name="" prev_at=0
while read -r at color; do
  name=${color_of[$color]:-}
  if [ -n "$prev_name" ]; then
    took=$(awk -v a="$prev_at" -v b="$at" 'BEGIN {printf "%.2f", (b - a) / 1000}')
    least=$(awk -v l="${length[$prev_name]}" -v s="$STOP" 'BEGIN {printf "%.2f", l + s - 1}')
    shown=$((shown + 1))
    if awk -v t="$took" -v m="$least" 'BEGIN {exit !(t < m)}'; then
      echo "stalled: $prev_name showed ${took} s, at least ${least} s expected"
      stalled=$((stalled + 1))
    fi
  fi
  prev_name=$name prev_at=$at
  [ -n "$name" ] && seen[$name]=1
done <"$out/screen.log"
never=()
for movie in "${movies[@]}"; do
  read -r name _ <<<"$movie"
  [ -n "${seen[$name]:-}" ] || never+=("$name")
done
echo "movies shown to the end: $shown, left stalled: $stalled, never shown: ${#never[@]} ${never[*]:-}"
