#!/usr/bin/env bash
# Three movies with distinct backgrounds play in list order and the list starts over.
source "$(dirname "$0")/lib.sh"

for movie in red:FF0000 green:00FF00 blue:0000FF; do
  make_movie "$WORK/${movie%%:*}.swf" --width "$SCREEN_W" --height "$SCREEN_H" --fps 20 \
    --frames 10 --shapes 0 --bg "${movie#*:}" --backdrop "${movie#*:}"
done
make_saver Order <<SETTINGS
[Set]
FlashStopTime=1
FlashDownloadTime=60
[Flash]
$WORK/red.swf=1
$WORK/green.swf=1
$WORK/blue.swf=1
SETTINGS

start_xvfb
start_saver /s

# Record each movie colour as it appears; black between movies is not a movie.
seen=()
record_colours() {
  local colour c=
  colour=$(pixel $((SCREEN_W / 2)) $((SCREEN_H / 2)))
  colour_near "$colour" FF0000 && c=red
  colour_near "$colour" 00FF00 && c=green
  colour_near "$colour" 0000FF && c=blue
  if [ -n "$c" ] && { [ ${#seen[@]} -eq 0 ] || [ "${seen[-1]}" != "$c" ]; }; then
    seen+=("$c")
    echo "showing $c"
  fi
  saver_running || fail "the saver ended while playing"
  [ ${#seen[@]} -ge 5 ]
}
wait_until 90 record_colours || fail "saw only: ${seen[*]}"
[ "${seen[*]}" = "red green blue red green" ] || fail "played in the order: ${seen[*]}"
