#!/usr/bin/env bash
# The preview: inside a 160 x 120 preview area it covers the whole area and ends when the
# area is destroyed; with a parameter that is not a number it is a top-level window of its
# own; with a window that does not exist it ends at once.
SCREEN_W=1400 SCREEN_H=800
source "$(dirname "$0")/lib.sh"

: "${X11_PARENT_WINDOW:?path of the built x11_parent_window helper}"

make_saver Sunset <<'SETTINGS'
[Set]
ScrName=Sunset Beach
SETTINGS
start_xvfb

# A red preview area at 50, 50: any red left on screen is a part the preview does not cover.
coproc AREA { "$X11_PARENT_WINDOW" 160 120 50 50; }
BACKGROUND_PIDS+=("$AREA_PID")
read -r -t 20 -u "${AREA[0]}" area || fail "the preview area helper did not start"
start_saver /p "$area"

preview_child() {
  PREVIEW_ID=$(xwininfo -children -id "$area" 2>/dev/null |
    awk '/"OtherPreviewForm"/ { print $1; exit }')
  [ -n "$PREVIEW_ID" ] && xwininfo -id "$PREVIEW_ID" | grep -q 'Map State: IsViewable'
}
wait_until 30 preview_child || fail "no preview window inside the preview area"
geometry=$(xwininfo -id "$PREVIEW_ID" | awk '/Relative upper-left X/ {x=$NF} /Relative upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, x + w, y + h}')
[ "$geometry" = "0 0 170 130" ] ||
  fail "preview at left top right bottom $geometry in the area, expected 0 0 170 130"
name_drawn() {
  # The name, bold white, at 8, 12 of the preview.
  local brightest
  brightest=$(xwd -root -silent | convert xwd:- -crop 60x14+58+62 -colorspace gray \
    -format '%[fx:round(255*maxima)]' info:)
  [ "$brightest" -ge 200 ]
}
wait_until 20 name_drawn || fail "the saver's name is not drawn in the preview"
screenshot preview
for point in "50 50" "209 50" "50 169" "209 169" "130 110"; do
  read -r x y <<<"$point"
  color_near "$(pixel "$x" "$y")" 000000 || fail "the preview does not cover $x,$y of the area"
done

# Taking the preview area away ends the program, and so releases its lock.
echo destroy >&"${AREA[1]}"
expect_exit 0 20

# A parameter that is not a number: an ordinary top-level window of its own, with no taskbar
# entry, which stays until it is closed from outside.
start_saver /p not-a-number
toplevel() {
  TOP_ID=$(xdotool search --onlyvisible --name '^OtherPreviewForm$' 2>/dev/null | head -n1)
  [ -n "$TOP_ID" ]
}
wait_until 30 toplevel || fail "no top-level preview window"
geometry=$(xwininfo -id "$TOP_ID" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h "+" x "+" y}')
[ "$geometry" = "517x392+801+292" ] || fail "top-level preview is $geometry, expected 517x392+801+292"
xprop -id "$TOP_ID" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the top-level preview asks for a taskbar entry"
saver_running || fail "the top-level preview closed itself"
kill "$SAVER_PID"
wait "$SAVER_PID" 2>/dev/null || true

# A preview area that does not exist: nothing to show in, the program ends.
start_saver /p 536870911
expect_exit 0 20
