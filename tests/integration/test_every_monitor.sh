#!/usr/bin/env bash
# Two monitors side by side: the movie plays on the first, the second is black, and input on
# the second counts for the exit rules too.
source "$(dirname "$0")/lib.sh"

make_movie "$WORK/movie.swf" --width 640 --height 480 --fps 20 --frames 400 --shapes 0 \
  --bg 33CC66 --backdrop 33CC66
make_saver Wide <<SETTINGS
[Flash]
$WORK/movie.swf=1
SETTINGS
start_two_monitors
start_saver /s

first_monitor_plays() {
  LAST_COLOR=$(pixel 320 240)
  color_near "$LAST_COLOR" 33CC66
}
wait_until 60 first_monitor_plays || fail "the first monitor never showed the movie (${LAST_COLOR:-nothing})"
screenshot two-monitors
# The movie fills the first monitor, and only it.
looks=($(pixels 2 2 637 477 643 2 960 240 1277 477))
for i in 0 1; do color_near "${looks[$i]}" 33CC66 || fail "the first monitor shows ${looks[$i]}"; done
for i in 2 3 4; do color_near "${looks[$i]}" 000000 || fail "the second monitor shows ${looks[$i]}"; done

xdotool mousemove 960 240 click 1
expect_exit 0
