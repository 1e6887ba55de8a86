#!/usr/bin/env bash
# A file that is gone by the time it is played and a file that is not a movie are skipped
# after FlashDownloadTime; meanwhile the screen shows nothing but the movie before them or
# the background color: no error screen.
source "$(dirname "$0")/lib.sh"

make_movie "$WORK/first.swf" --width "$SCREEN_W" --height "$SCREEN_H" --fps 20 --frames 10 \
  --shapes 0 --bg FF00FF --backdrop FF00FF
make_movie "$WORK/gone.swf" --width "$SCREEN_W" --height "$SCREEN_H" --frames 10
echo "this is not a Flash movie" >"$WORK/text.swf"
make_movie "$WORK/last.swf" --width "$SCREEN_W" --height "$SCREEN_H" --fps 20 --frames 200 \
  --shapes 0 --bg 00FF00 --backdrop 00FF00
make_saver Skip <<SETTINGS
[Set]
FlashStopTime=1
FlashDownloadTime=4
FlashColor=0
[Flash]
$WORK/first.swf=1
$WORK/gone.swf=1
$WORK/text.swf=1
$WORK/last.swf=1
SETTINGS

start_xvfb
start_saver /s
wait_for_color FF00FF
# The list was built at start; the file disappears before its turn.
rm "$WORK/gone.swf"

only_first_or_black_until_last() {
  saver_running || fail "the saver ended"
  local seen looks
  looks=$(pixels $((SCREEN_W / 2)) $((SCREEN_H / 2)) 20 20)
  for seen in $looks; do color_near "$seen" 00FF00 && return 0; done
  for seen in $looks; do
    color_near "$seen" FF00FF || color_near "$seen" 000000 ||
      fail "the screen showed $seen while the bad entries were tried"
  done
  return 1
}
wait_until 60 only_first_or_black_until_last || fail "the last movie never came"
