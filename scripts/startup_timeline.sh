#!/usr/bin/env bash
# The start-up timeline (not a test): runs the saver full screen under Xvfb at 1280x720 with
# FLASHSAVER_TRACE set, RUNS times (default 5) with a warm home folder, and prints each step
# of the trace in ms from the exec, run by run, with the median; the last row is the first
# movie frame as seen on the screen. With BEFORE set to another build of the program, that
# build runs too, alternating with this one, and gets a table of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
RUNS=${RUNS:-5}
BEFORE=${BEFORE:-}
PLAYERS=${PLAYERS:-"saver${BEFORE:+ before}"}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target flashsaver saver_frames swfwrite >/dev/null
out=$root/build/timeline
rm -rf "$out"
mkdir -p "$out"
c++ -std=c++20 -O2 -o "$out/screen_probe" bench/probe/screen_probe.cpp -lX11
"$root/build/tools/swfwrite" --out "$out/demo.swf" --width 1280 --height 720 --bg E8603C \
  --backdrop E8603C --shapes 40 --fps 24 --frames 144 --seed 3 --compress

# shellcheck source=scripts/bench_common.sh
source scripts/bench_common.sh
bench_work_dir

run() {  # player run -> the trace in $out/<player>.<run>
  local player=$1 n=$2 bin=$root/build/src/platform/linux/flashsaver
  [ "$player" = before ] && bin=$BEFORE
  start_xvfb
  mkdir -p "$work/saver"
  ln -sfn "$bin" "$work/saver/Timeline"
  printf '[Set]\nFlashStopTime=600\n[Flash]\n%s=1\n' "$out/demo.swf" >"$work/saver/Timeline.002"
  local t0 pid first
  t0=$(date +%s%N)
  FLASHSAVER_TRACE=$t0 "$work/saver/Timeline" /s 2>"$out/$player.$n" &
  pid=$!
  pids+=("$pid")
  first=$("$out/screen_probe" first "$t0" E8603C 30) || first=-
  sleep 1
  echo "flashsaver: +$first ms first frame on the screen" >>"$out/$player.$n"
  end_run "$pid"
}

for player in $PLAYERS; do run "$player" warm; done
for n in $(seq "$RUNS"); do
  for player in $PLAYERS; do run "$player" "$n"; done
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for player in $PLAYERS; do
  echo
  echo "$player (ms from the exec; median over $RUNS runs):"
  # Only the first time a step is traced counts (the movie's first frame, not later ones).
  for n in $(seq "$RUNS"); do
    sed -n 's/^flashsaver: +\([0-9-]*\) ms \(.*\)$/\2\t\1/p' "$out/$player.$n" |
      awk -F'\t' -v run="$n" '!seen[$1]++ {print $1 "\t" run "\t" $2}'
  done | awk -F'\t' -v runs="$RUNS" '
    !($1 in order) { order[$1] = ++steps; name[steps] = $1 }
    { at[$1, $2] = $3 }
    END {
      for (s = 1; s <= steps; s++) {
        step = name[s]; line = sprintf("%-28s", step); k = 0
        for (r = 1; r <= runs; r++) {
          v = ((step, r) in at) ? at[step, r] : "-"
          line = line sprintf(" %6s", v)
          if (v != "-") vals[++k] = v + 0
        }
        for (i = 2; i <= k; i++) for (j = i; j > 1 && vals[j - 1] > vals[j]; j--) {
          t = vals[j]; vals[j] = vals[j - 1]; vals[j - 1] = t
        }
        med = k == 0 ? "-" : (k % 2 ? vals[(k + 1) / 2] : (vals[k / 2] + vals[k / 2 + 1]) / 2)
        printf "%s\t%s  median %6s\n", (med == "-" ? 999999 : med), line, med
        delete vals
      }
    }' | sort -t$'\t' -k1,1n -s | cut -f2-
done
echo "traces: $out"
