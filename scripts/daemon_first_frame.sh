#!/usr/bin/env bash
# From `xscreensaver-command -activate` to the first movie frame on the screen (not a test):
# the saver installed with `cmake --install`, registered with flashsaver-register and picked in
# xscreensaver's "one" mode, as a user would have it (lock, fade, unfade and splash off, all
# else xscreensaver's default), RUNS times (default 5) after one untimed run that warms the home
# folder, on one monitor and on two (Xephyr's two screens side by side with Xinerama, one copy
# of the saver on each; the frame counts once it shows on both). Each monitor is 1280x720; one
# monitor is Xephyr with a single screen, so both cases draw through the same kind of server.
# Prints the times run by run with the medians, per monitor and, for two, until both show it.
#   NICE     xscreensaver's `nice:`, written into ~/.xscreensaver: 10 unless set, which is
#            xscreensaver's default; it runs the savers at that niceness, and 0 leaves them at
#            the daemon's own. The niceness the savers ran at is printed.
#   MONITORS which cases to run (default "1 2")
#   BEFORE   another build's flashsaver program in its build tree: what that tree's install
#            takes is built there, it is installed as this one is and runs alternating with
#            it, in tables of its own
# xscreensaver starts no saver as root, so as root the daemon runs as the end-to-end test's
# user, flashsaver-test (made when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
RUNS=${RUNS:-5}
NICE=${NICE:-10}
MONITORS=${MONITORS:-"1 2"}
BEFORE=${BEFORE:-}
PLAYERS="saver${BEFORE:+ before}"
command -v xscreensaver >/dev/null || { echo "xscreensaver is not installed" >&2; exit 1; }

# What `cmake --install` takes from a build tree.
install_targets=(flashsaver saver_frames flashsaver-register package_files)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target "${install_targets[@]}" swfwrite >/dev/null
declare -A tree=([saver]=$root/build)
if [ -n "$BEFORE" ]; then
  dir=$(dirname "$(realpath "$BEFORE")")
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ -f "$dir/CMakeCache.txt" ] || { echo "no build tree above $BEFORE" >&2; exit 1; }
  tree[before]=$dir
  cmake --build "$dir" -j2 --target "${install_targets[@]}" >/dev/null
fi
out=$root/build/daemon_first_frame
rm -rf "$out"
mkdir -p "$out"
c++ -std=c++20 -O2 -o "$out/screen_probe" bench/probe/screen_probe.cpp -lX11
color=E8603C
"$root/build/tools/swfwrite" --out "$out/demo.swf" --width 1280 --height 720 --bg "$color" \
  --backdrop "$color" --shapes 40 --fps 24 --frames 144 --seed 3 --compress

# shellcheck source=scripts/bench_common.sh
source scripts/bench_common.sh
bench_work_dir
chmod 711 "$work"
cp "$out/demo.swf" "$work/demo.swf"
for player in $PLAYERS; do
  prefix=$work/install/$player
  cmake --install "${tree[$player]}" --prefix "$prefix" >"$out/install.$player.log"
  for part in ruffle web-extensions; do
    [ -d "$prefix/lib/flashsaver/$part" ] ||
      { echo "the install of ${tree[$player]} has no $part/" >&2; exit 1; }
  done
done

mkdir -p "$work/user" "$work/user-run" "$work/saver"
chmod 700 "$work/user-run"
if [ "$(id -u)" -eq 0 ]; then
  user=flashsaver-test
  id -u "$user" >/dev/null 2>&1 ||
    useradd --system --user-group --no-create-home --home-dir /nonexistent \
      --shell /usr/sbin/nologin "$user"
  chown "$user:" "$work/user" "$work/user-run"
  run_as_user() { setpriv --reuid="$user" --regid="$user" --init-groups -- "$@"; }
else
  user=$(id -un)
  run_as_user() { "$@"; }
fi
as_user() {
  (cd "$work/user" && run_as_user env -i HOME="$work/user" USER="$user" LOGNAME="$user" \
    PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/user-run" DISPLAY="${DISPLAY:-}" "$@")
}

# The saver is a link that each run points at the build it plays; the user's own two
# programs come first and "one" mode plays the third, the saver.
printf '[Set]\nFlashStopTime=600\n[Flash]\n%s=1\n' "$work/demo.swf" >"$work/saver/Waves.002"
ln -sfn "$work/install/saver/bin/flashsaver" "$work/saver/Waves"
printf '%s\n' 'mode:		one' 'selected:	2' 'lock:		False' 'splash:		False' \
  'fade:		False' 'unfade:		False' "nice:		$NICE" 'programs:	\' \
  '		maze --root \n\' '-		qix --root \n\' '' >"$work/user/.xscreensaver"
[ "$(id -u)" -eq 0 ] && chown "$user:" "$work/user/.xscreensaver"
as_user "$work/install/saver/bin/flashsaver-register" "$work/saver/Waves" >/dev/null

# Xephyr with COUNT screens of 1280x720 side by side (Xinerama for more than one) inside the
# Xvfb; its process is $xephyr and DISPLAY names it.
start_monitors() {
  local count=$1 args=() i
  start_xvfb
  for ((i = 0; i < count; i++)); do
    [ "$i" -gt 0 ] && args+=(-origin "$((1280 * i)),0")
    args+=(-screen 1280x720x24)
  done
  [ "$count" -gt 1 ] && args=(+xinerama "${args[@]}")
  : >"$work/display-xephyr"
  Xephyr -displayfd 3 "${args[@]}" -nolisten tcp -noreset 3>"$work/display-xephyr" \
    >/dev/null 2>&1 &
  xephyr=$!
  pids+=("$xvfb" "$xephyr")
  for _ in $(seq 100); do grep -q '[0-9]' "$work/display-xephyr" && break; sleep 0.1; done
  export DISPLAY=:$(tr -dc '0-9' <"$work/display-xephyr")
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# One run: the times per monitor, one a line, into $out/<player>.<monitors>.<run>.
run() {
  local player=$1 count=$2 n=$3 areas=() i daemon t0 probe copies
  for ((i = 0; i < count; i++)); do areas+=("1280x720+$((1280 * i))+0"); done
  ln -sfn "$work/install/$player/bin/flashsaver" "$work/saver/Waves"
  start_monitors "$count"
  as_user xscreensaver -no-splash >"$out/xscreensaver.log" 2>&1 &
  daemon=$!
  pids+=("$daemon")
  for i in $(seq 300); do
    as_user xscreensaver-command -time >/dev/null 2>&1 && break
    [ "$i" -lt 300 ] || echo "  xscreensaver did not start: $(cat "$out/xscreensaver.log")"
    sleep 0.1
  done
  t0=$(date +%s%N)
  "$out/screen_probe" each "$t0" "$color" 60 "${areas[@]}" >"$out/$player.$count.$n" &
  probe=$!
  as_user xscreensaver-command -activate >/dev/null
  wait "$probe" || echo "  $player, $count monitor(s), run $n: not on every monitor in 60 s"
  copies=$(pgrep -f "^$work/saver/Waves" || true)
  if [ "$(echo "$copies" | wc -w)" -ne "$count" ]; then
    echo "  $player, $count monitor(s), run $n: $(echo "$copies" | wc -w) copies of the saver"
  fi
  for i in $copies; do ps -o ni= -p "$i"; done >>"$out/nice"
  end_run "$daemon"
  kill "$xephyr" 2>/dev/null || true
  wait "$xephyr" 2>/dev/null || true
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for player in $PLAYERS; do run "$player" 1 warm; done
for n in $(seq "$RUNS"); do
  for count in $MONITORS; do
    for player in $PLAYERS; do run "$player" "$count" "$n"; done
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "the savers ran at nice $(sort -u "$out/nice" | xargs) (xscreensaver's nice: $NICE)"

# Prints a row: its name, the figures of each run and their median.
row() {
  local name=$1
  shift
  printf '%s\n' "$@" | awk -v name="$name" '
    { v = $1; line = line sprintf(" %6s", v); if (v != "-") vals[++k] = v + 0 }
    END {
      for (i = 2; i <= k; i++) for (j = i; j > 1 && vals[j - 1] > vals[j]; j--) {
        t = vals[j]; vals[j] = vals[j - 1]; vals[j - 1] = t
      }
      med = k == 0 ? "-" : (k % 2 ? vals[(k + 1) / 2] : (vals[k / 2] + vals[k / 2 + 1]) / 2)
      printf "  %-16s%s  median %6s\n", name, line, med
    }'
}

# One figure of a run: the time on monitor LINE, or with "every" the time until every monitor
# showed the frame; "-" for none.
figure() {  # player count run line
  local v
  v=$(awk -v line="$4" '
    line == "every" { if ($1 == "-") none = 1; else if ($1 + 0 > m) m = $1 + 0; next }
    NR == line { m = $1 }
    END { print(none ? "-" : m) }' "$out/$1.$2.$3" 2>/dev/null) || true
  echo "${v:--}"
}

for count in $MONITORS; do
  for player in $PLAYERS; do
    echo
    echo "$player, $count monitor(s) (ms from -activate to the first movie frame):"
    printf '  %-16s' run
    printf ' %6s' $(seq "$RUNS")
    echo
    for ((i = 1; i <= count; i++)); do
      name="monitor $i"
      [ "$count" -eq 1 ] && name="first frame"
      row "$name" $(for n in $(seq "$RUNS"); do figure "$player" "$count" "$n" "$i"; done)
    done
    if [ "$count" -gt 1 ]; then
      row "every monitor" $(for n in $(seq "$RUNS"); do figure "$player" "$count" "$n" every; done)
    fi
  done
done
echo "figures: $out"
