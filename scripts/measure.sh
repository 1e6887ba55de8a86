#!/usr/bin/env bash
# End-to-end figures (not a test): under Xvfb at 1280x720, the saver full screen against
# Chromium in kiosk mode showing the same Ruffle on a local page, alternating runs.
#   time to the first movie frame with a warm home folder (caches and profile left by an
#   earlier run) and with a fresh one (the first run of a new user: GStreamer's plugin
#   registry, Chromium's profile), CPU (share of one core, all processes of the program,
#   Xvfb not counted), PSS (summed over the program's processes, and its anonymous part, which
#   other programs mapping the same libraries do not change); for the saver also the
#   black gap between two movies and its PSS with an empty Flash list; and the pictures per
#   second actually shown (a player that drops frames spends less CPU). Medians over RUNS
#   runs (default 5).
# Installs Debian's chromium with apt the first time.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
RUNS=${RUNS:-5}
WINDOW=${WINDOW:-10}   # seconds of CPU sampling
WARMUP=${WARMUP:-3}    # seconds after the first frame before sampling
# With BEFORE set to another build of the program (say, of the main branch), the player
# "before" runs it, for figures before and after a change in the same alternating runs. The
# player "unconfined" is the saver with its web processes outside WebKit's sandbox
# (PLAYERS="saver unconfined" gives the sandbox's cost).
BEFORE=${BEFORE:-}
PLAYERS=${PLAYERS:-"saver chromium${BEFORE:+ before}"}

scripts/setup.sh >/dev/null
scripts/build.sh >/dev/null
if [ -z "$(command -v chromium)" ] && [[ " $PLAYERS " == *" chromium "* ]]; then
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 -q -y \
    install --no-install-recommends chromium >/dev/null
fi

out=$root/build/measure
rm -rf "$out"
mkdir -p "$out/results" "$out/page"
c++ -std=c++20 -O2 -o "$out/screen_probe" bench/probe/screen_probe.cpp -lX11
probe=$out/screen_probe
swfwrite=$root/build/tools/swfwrite
saver_bin=$root/build/src/platform/linux/flashsaver

# The movies: one like the demo's, the heavy one, and two plain ones for the gap.
"$swfwrite" --out "$out/demo.swf" --width 1280 --height 720 --bg E8603C --backdrop E8603C \
  --shapes 40 --fps 24 --frames 144 --seed 3 --compress
"$swfwrite" --heavy --out "$out/heavy.swf" --bg 204060 --backdrop 204060
"$swfwrite" --out "$out/gap_a.swf" --width 1280 --height 720 --bg FF0000 --backdrop FF0000 \
  --shapes 0 --fps 30 --frames 15 --stop
"$swfwrite" --out "$out/gap_b.swf" --width 1280 --height 720 --bg 00FF00 --backdrop 00FF00 \
  --shapes 0 --fps 30 --frames 300
declare -A color=([demo]=E8603C [heavy]=204060)

ln -s "$root/node_modules/@ruffle-rs/ruffle" "$out/page/ruffle"
cp bench/chromium/page.html "$out/page/index.html"

# shellcheck source=scripts/bench_common.sh
source scripts/bench_common.sh
bench_work_dir
warm_home=$HOME

node bench/chromium/serve.js "$out/page" "$work/port" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")

cpu_ticks() {
  local total=0 pid
  for pid in $(tree "$1"); do
    # Fields after the command name: utime is the 12th, stime the 13th.
    local t
    t=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | awk '{print $12 + $13}') || t=0
    total=$((total + ${t:-0}))
  done
  echo "$total"
}

launch() {  # player movie -> PID
  local player=$1 movie=$2
  if [ "$player" != chromium ]; then
    mkdir -p "$work/saver"
    if [ "$player" = before ]; then
      ln -sfn "$BEFORE" "$work/saver/Bench"
    else
      ln -sfn "$saver_bin" "$work/saver/Bench"
    fi
    printf '[Set]\nFlashStopTime=600\n[Flash]\n%s=1\n' "$out/$movie.swf" >"$work/saver/Bench.002"
    if [ "$player" = unconfined ]; then
      WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1 "$work/saver/Bench" /s >/dev/null 2>&1 &
    else
      "$work/saver/Bench" /s >/dev/null 2>&1 &
    fi
  else
    cp "$out/$movie.swf" "$out/page/movie.swf"
    chromium --kiosk --no-first-run --no-default-browser-check --no-sandbox \
      --user-data-dir="$HOME/chromium" --window-position=0,0 --window-size=1280,720 \
      --autoplay-policy=no-user-gesture-required --password-store=basic \
      "http://127.0.0.1:$port/index.html" >/dev/null 2>&1 &
  fi
  echo $!
}

measure() {  # player movie [fresh]: fresh times only the first frame, in a new home folder
  local player=$1 movie=$2 fresh=${3:-}
  start_xvfb
  if [ -n "$fresh" ]; then export HOME=$work/fresh-home; mkdir -p "$HOME"; fi
  local t0 pid first
  t0=$(date +%s%N)
  pid=$(launch "$player" "$movie")
  pids+=("$pid")
  if [ -n "$fresh" ]; then
    if first=$("$probe" first "$t0" "${color[$movie]}" 30); then
      echo "$first" >>"$out/results/$player.$movie.fresh_ms"
      echo "  $player $movie, fresh home folder: first frame ${first} ms"
    else
      echo "  $player $movie, fresh home folder: no movie frame within 30 s"
    fi
  elif first=$("$probe" first "$t0" "${color[$movie]}" 30); then
    sleep "$WARMUP"
    local c0 c1 s0 s1 hz
    hz=$(getconf CLK_TCK)
    s0=$(date +%s%N)
    c0=$(cpu_ticks "$pid")
    sleep "$WINDOW"
    c1=$(cpu_ticks "$pid")
    s1=$(date +%s%N)
    local cpu=$(((c1 - c0) * 100 * 1000000000 / hz / (s1 - s0)))
    local pss anon fps
    pss=$(memory_mb "$pid" Pss)
    anon=$(memory_mb "$pid" Pss_Anon)
    fps=$("$probe" fps 5)
    echo "$first" >>"$out/results/$player.$movie.first_ms"
    echo "$cpu" >>"$out/results/$player.$movie.cpu_pct"
    echo "$pss" >>"$out/results/$player.$movie.pss_mb"
    echo "$anon" >>"$out/results/$player.$movie.anon_mb"
    echo "$fps" >>"$out/results/$player.$movie.fps"
    echo "  $player $movie: first frame ${first} ms, CPU ${cpu} %, PSS ${pss} MB (own ${anon} MB), ${fps} pictures/s"
  else
    echo "  $player $movie: no movie frame within 30 s"
  fi
  end_run "$pid"
  if [ -n "$fresh" ]; then rm -rf "$HOME"; export HOME=$warm_home; fi
}

# The saver with nothing to play: no web engine should start.
measure_empty() {
  start_xvfb
  mkdir -p "$work/saver"
  ln -sfn "$saver_bin" "$work/saver/Empty"
  printf '[Set]\nFlashStopTime=10\n[Flash]\n%s=1\n' "$work/missing.swf" >"$work/saver/Empty.002"
  "$work/saver/Empty" /s >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  sleep 4
  local count
  count=$(tree "$pid" | wc -w)
  memory_mb "$pid" Pss >>"$out/results/saver.empty_pss_mb"
  echo "$count" >>"$out/results/saver.empty_processes"
  echo "  saver, all-missing Flash list: PSS $(tail -1 "$out/results/saver.empty_pss_mb") MB, $count processes"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null || true
}

measure_gap() {
  start_xvfb
  mkdir -p "$work/saver"
  ln -sfn "$saver_bin" "$work/saver/Gap"
  printf '[Set]\nFlashStopTime=0\n[Flash]\n%s=1\n%s=1\n' "$out/gap_a.swf" "$out/gap_b.swf" \
    >"$work/saver/Gap.002"
  "$work/saver/Gap" /s >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  local gap
  if gap=$("$probe" gap FF0000 00FF00 30); then
    echo "$gap" >>"$out/results/saver.gap_ms"
    echo "  saver gap: ${gap} ms"
  else
    echo "  saver gap: second movie not seen"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null || true
}

# One untimed run of each player makes the home folder warm.
for player in $PLAYERS; do measure "$player" demo >/dev/null; done
rm -f "$out"/results/*
for run in $(seq "$RUNS"); do
  echo "run $run of $RUNS"
  for movie in demo heavy; do
    for player in $PLAYERS; do measure "$player" "$movie"; done
  done
  for player in $PLAYERS; do measure "$player" demo fresh; done
  measure_gap
  [[ " $PLAYERS " == *" saver "* ]] && measure_empty
done

median() { sort -n "$1" | awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }
echo
echo "medians over $RUNS runs (1280x720, Xvfb):"
printf '%-10s %-6s %16s %17s %6s %7s %7s %10s\n' player movie "first frame warm" \
  "first frame fresh" "CPU %" "PSS MB" "own MB" "pictures/s"
for movie in demo heavy; do
  for player in $PLAYERS; do
    f=$out/results/$player.$movie
    [ -f "$f.first_ms" ] || continue
    fresh=-
    [ -f "$f.fresh_ms" ] && fresh=$(median "$f.fresh_ms")
    printf '%-10s %-6s %16s %17s %6s %7s %7s %10s\n' "$player" "$movie" \
      "$(median "$f.first_ms")" "$fresh" "$(median "$f.cpu_pct")" "$(median "$f.pss_mb")" \
      "$(median "$f.anon_mb")" "$(median "$f.fps")"
  done
done
echo "(first frames in ms; fresh: a new home folder; own: PSS less the shares of libraries)"
[ -f "$out/results/saver.gap_ms" ] && echo "saver: black gap between two movies $(median "$out/results/saver.gap_ms") ms"
[ -f "$out/results/saver.empty_pss_mb" ] && echo "saver: all-missing Flash list $(median "$out/results/saver.empty_pss_mb") MB PSS in $(median "$out/results/saver.empty_processes") processes"
echo "raw figures: $out/results"
