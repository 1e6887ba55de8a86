#!/usr/bin/env bash
# Sets up, builds, writes a sample library with a few movies and a saver called "Ocean" that
# plays them, and starts it full screen. Without a display it plays under Xvfb for a few
# seconds and saves screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/setup.sh
scripts/build.sh

saver_bin=$root/build/src/platform/linux/flashsaver
swfwrite=$root/build/tools/swfwrite
demo=$root/build/demo
library=$demo/library
mkdir -p "$library/sample" "$demo/config/dunmarrow"

# The sample movies: name, background, shapes, frames per second, seed.
movies=(
  "ocean 0B3D91 60 30 7"
  "sunset E8603C 40 24 3"
  "forest 1E5631 80 30 11"
  "night 101020 120 30 5"
)
for movie in "${movies[@]}"; do
  read -r name bg shapes fps seed <<<"$movie"
  "$swfwrite" --out "$library/sample/$name.swf" --width 1280 --height 720 --bg "$bg" \
    --backdrop "$bg" --shapes "$shapes" --fps "$fps" --frames $((fps * 6)) --seed "$seed" \
    --compress
done
cat >"$library/readme.txt" <<'README'
Flash screen saver - sample library

The sample folder holds four movies written by the project's SWF writer: Ocean, Sunset,
Forest and Night. A saver lists its movies in the [Flash] section of its settings file; an
entry whose path does not exist on this machine (say, a builder's Windows path) is found by
its file name beside the saver or in this library's sample folder.
README

# The saver: a link named after the settings file beside it. Its list names the movies by a
# builder's Windows paths, which resolve to the library's sample folder.
ln -sfn "$saver_bin" "$demo/Ocean"
cat >"$demo/Ocean.002" <<'SETTINGS'
[Set]
ScrName=Ocean
FlashStopTime=2
FlashDownloadTime=20
FlashColor=0
FlashSize=0
FlashQuality=1
[Flash]
C:\Users\builder\Movies\ocean.swf=1
C:\Users\builder\Movies\sunset.swf=1
C:\Users\builder\Movies\forest.swf=1
C:\Users\builder\Movies\night.swf=1
SETTINGS

# The registry stand-in, private to the demo, points at the library.
export XDG_CONFIG_HOME=$demo/config
cat >"$XDG_CONFIG_HOME/dunmarrow/registry.ini" <<INI
[Software\\Dunmarrow\\Ocean]
@=$library
INI

if [ -n "${DISPLAY:-}" ]; then
  echo "demo: playing full screen; press a key or click to end."
  exec "$demo/Ocean" /s
fi

# No display: play under Xvfb and take screenshots.
shots=$demo/screenshots
rm -rf "$shots"
mkdir -p "$shots"
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
saver=
trap 'kill $saver $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do grep -q '[0-9]' "$work/display" && break; sleep 0.1; done
export DISPLAY=:$(tr -dc '0-9' <"$work/display")

"$demo/Ocean" /s >"$work/saver.log" 2>&1 &
saver=$!
average() { xwd -root -silent | convert xwd:- -resize 1x1\! -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}'; }
for _ in $(seq 200); do
  [ "$(average)" != "#000000" ] && break
  kill -0 "$saver" 2>/dev/null || { cat "$work/saver.log"; echo "demo: the saver ended"; exit 1; }
  sleep 0.1
done
start=$SECONDS
for i in 1 2 3 4; do
  # One screenshot per movie: each plays its 6 seconds, then 2 more before the next.
  while [ $((SECONDS - start)) -lt $(((i - 1) * 9 + 2)) ]; do sleep 0.2; done
  import -window root "$shots/shot-$i.png"
done
xdotool key Escape
wait "$saver" || true
echo "demo: screenshots of the sample movies are in $shots"
