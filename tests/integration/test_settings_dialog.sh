#!/usr/bin/env bash
# The settings dialog in configure mode: drawn where it belongs, Enter and OK write all 79
# keys with the shown values and keep every other line, a clicked box is stored, Escape does
# nothing, Cancel writes nothing, a failed save keeps the dialog open.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/settings_dialog.sh"

start_xvfb

# Drawn centred, with the skin's strips and the hatched header box.
start_dialog /c
[ "$DIALOG_W $DIALOG_H" = "442 342" ] || fail "dialog of ${DIALOG_W}x$DIALOG_H, expected 442x342"
[ "$DIALOG_X $DIALOG_Y" = "$(((SCREEN_W - 442) / 2)) $(((SCREEN_H - 342) / 2))" ] ||
  fail "dialog at $DIALOG_X,$DIALOG_Y is not centred on the ${SCREEN_W}x$SCREEN_H screen"
screenshot dialog
panel=$(dialog_pixel 20 300)
while read -r what x y color; do
  seen=$(dialog_pixel "$x" "$y")
  [ "$color" = panel ] && color=$panel
  color_near "$seen" "$color" || fail "$what at $x,$y is $seen, expected $color"
done <<'POINTS'
left-strip 7 170 969696
left-strip 7 20 969696
title-strip 300 14 A6A6A6
panel 430 300 D6D6D6
header-outline-left 30 60 000000
header-outline-top 200 33 000000
header-outline-bottom 200 83 000000
header-hatch 32 80 FFFFFF
header-hatch 400 80 FFFFFF
between-hatch-lines 35 80 panel
POINTS
# Enter with the focus on the page control's tab activates OK.
xdotool key Return
expect_exit 0
check_saved_file

# The "Exit Conditions" page and its "Exit only when press ESC key " box.
exit_page_shown() { color_near "$(dialog_pixel 69 242)" FFFFFF; }
esc_box_is() { color_near "$(dialog_pixel 69 265)" "$1"; }
open_exit_page() {
  click_dialog 100 105
  wait_until 10 exit_page_shown || fail "the exit page did not open"
}

# A box checked by a click is stored; the three boxes it greys are stored as they show.
start_dialog
open_exit_page
click_dialog 69 263
wait_until 10 esc_box_is 000000 || fail "the box shows no check mark after the click"
click_dialog 301 317 # OK
expect_exit 0
check_saved_file OnlyEscKeyExit=1

# Escape does nothing: the box still answers the next click. Cancel closes and the file
# stays byte for byte as it was.
start_dialog /c
open_exit_page
click_dialog 69 263
wait_until 10 esc_box_is 000000 || fail "the box shows no check mark after the click"
xdotool key Escape
click_dialog 69 263
wait_until 10 esc_box_is FFFFFF || fail "the dialog no longer answers after Escape"
click_dialog 385 317 # Cancel
expect_exit 0
cmp -s "$WORK/original.002" "$SAVER.002" || fail "Cancel changed the settings file"

# A save that fails says so and keeps the dialog open; nothing is lost or half-written.
start_dialog /c
rm "$SAVER.002"
mkdir "$SAVER.002" # a folder where the file was: the file cannot be replaced
xdotool key Return
error_box() { ERROR_ID=$(xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -n1); [ -n "$ERROR_ID" ]; }
wait_until 20 error_box || fail "no error box after a failed save"
saver_running || fail "the program ended after a failed save"
eval "$(xdotool getwindowgeometry --shell "$ERROR_ID")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 10)) key Return
error_gone() { ! error_box; }
wait_until 20 error_gone || fail "the error box did not close"
dialog_shown || fail "the dialog closed with the error box"
click_dialog 385 317 # Cancel
expect_exit 0
[ -d "$SAVER.002" ] || fail "the failed save left something else in place"
