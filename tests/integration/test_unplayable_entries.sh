#!/usr/bin/env bash
# A file that is gone by the time it is played and a file that is not a movie are skipped
# after FlashDownloadTime, with nothing but the background colour on the screen meanwhile.
source "$(dirname "$0")/lib.sh"

make_movie "$WORK/good.swf" --width "$SCREEN_W" --height "$SCREEN_H" --fps 20 --frames 10 \
  --shapes 0 --bg FF00FF --backdrop FF00FF
make_movie "$WORK/gone.swf" --width "$SCREEN_W" --height "$SCREEN_H" --frames 10
echo "this is not a Flash movie" >"$WORK/text.swf"
make_saver Skip <<SETTINGS
[Set]
FlashStopTime=1
FlashDownloadTime=2
FlashColor=0
[Flash]
$WORK/good.swf=1
$WORK/gone.swf=1
$WORK/text.swf=1
SETTINGS

start_xvfb
start_saver /s
wait_for_colour FF00FF 30
# The list was built at start; the file disappears before its turn.
rm "$WORK/gone.swf"

# While the two bad entries are tried, every look at the screen shows plain black, until the
# good movie comes round again.
left_good=0
black_until_good() {
  saver_running || fail "the saver ended"
  local centre corner
  centre=$(pixel $((SCREEN_W / 2)) $((SCREEN_H / 2)))
  corner=$(pixel 20 20)
  if [ "$left_good" -eq 0 ]; then
    colour_near "$centre" FF00FF || left_good=1
    return 1
  fi
  colour_near "$centre" FF00FF && return 0
  colour_near "$centre" 000000 && colour_near "$corner" 000000 ||
    fail "the screen showed $centre / $corner while skipping"
  return 1
}
wait_until 60 black_until_good || fail "the good movie did not come back"
