#!/usr/bin/env bash
# With FlashStopTime 1, a movie that stops on its last frame gives way to the next one.
source "$(dirname "$0")/lib.sh"

make_movie "$WORK/stops.swf" --width "$SCREEN_W" --height "$SCREEN_H" --fps 10 --frames 5 \
  --shapes 0 --bg FFFF00 --backdrop FFFF00 --stop
make_movie "$WORK/next.swf" --width "$SCREEN_W" --height "$SCREEN_H" --fps 10 --frames 600 \
  --shapes 0 --bg 00FFFF --backdrop 00FFFF
make_saver Stall <<SETTINGS
[Set]
FlashStopTime=1
FlashDownloadTime=60
[Flash]
$WORK/stops.swf=1
$WORK/next.swf=1
SETTINGS

start_xvfb
start_saver /s
wait_for_color FFFF00
wait_for_color 00FFFF
saver_running || fail "the saver ended"
