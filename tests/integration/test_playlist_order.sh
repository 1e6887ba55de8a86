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

# Record each movie color as it appears; black between movies is not a movie.
seen=()
record_colors() {
  local color c=
  color=$(pixel $((SCREEN_W / 2)) $((SCREEN_H / 2)))
  color_near "$color" FF0000 && c=red
  color_near "$color" 00FF00 && c=green
  color_near "$color" 0000FF && c=blue
  if [ -n "$c" ] && { [ ${#seen[@]} -eq 0 ] || [ "${seen[-1]}" != "$c" ]; }; then
    seen+=("$c")
    echo "showing $c"
  fi
  saver_running || fail "the saver ended while playing"
  [ ${#seen[@]} -ge 5 ]
}
wait_until 90 record_colors || fail "saw only: ${seen[*]}"
[ "${seen[*]}" = "red green blue red green" ] || fail "played in the order: ${seen[*]}"
