#!/usr/bin/env bash
# Default exit settings: mouse movement does not end the saver, a key and a click do, with
# exit code 0.
source "$(dirname "$0")/lib.sh"

make_movie "$WORK/movie.swf" --width "$SCREEN_W" --height "$SCREEN_H" --fps 20 --frames 40 \
  --shapes 0 --bg 3366CC --backdrop 3366CC
make_saver Exit <<SETTINGS
[Flash]
$WORK/movie.swf=1
SETTINGS
start_xvfb

window_shown() { xdotool search --name '^FlashFullscreenForm$' >/dev/null 2>&1; }

start_playing() {
  start_saver /s
  wait_until 30 window_shown || fail "no player window"
  wait_for_color 3366CC
}

echo "mouse movement"
start_playing
for i in $(seq 1 12); do xdotool mousemove $((20 * i)) $((15 * i)); done
# Nothing may end the saver now: it must still run once the moves are long handled.
if wait_until 3 saver_gone; then fail "mouse movement ended the saver"; fi

echo "key press"
xdotool key x
expect_exit 0

echo "mouse click"
start_playing
xdotool mousemove $((SCREEN_W / 2)) $((SCREEN_H / 2)) click 1
expect_exit 0

echo "right click"
start_playing
xdotool click 3
expect_exit 0
