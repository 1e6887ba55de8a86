#!/usr/bin/env bash
# The movie's frames reach the screen through the player window's own child window, and a
# still movie shows again after another window has covered it. A program without its web
# module beside it lets the web view show the movie.
source "$(dirname "$0")/lib.sh"
: "${X11_PARENT_WINDOW:?path of the built x11_parent_window helper}"

make_still_saver Still

start_xvfb
start_saver /s
wait_for_color FFFF00
xwininfo -name "Flash frames" | grep -q IsViewable ||
  fail "the frames do not come through the player's child window"

# A red window over the centre, gone again: nothing draws a new frame of the still movie.
coproc COVER { "$X11_PARENT_WINDOW" 200 200 $((SCREEN_W / 2 - 100)) $((SCREEN_H / 2 - 100)); }
read -r _ <&"${COVER[0]}"
wait_for_color FF0000 10
echo destroy >&"${COVER[1]}"
wait_for_color FFFF00 10
saver_running || fail "the saver ended"

kill "$SAVER_PID"
wait_until 20 saver_gone || fail "the saver did not end"

# The program alone in a folder: Ruffle is still found where the build put it.
mkdir -p "$WORK/bare"
cp "$SAVER_BIN" "$WORK/bare/flashsaver"
SAVER_BIN="$WORK/bare/flashsaver" make_still_saver Bare
start_saver /s
wait_for_color FFFF00
if xwininfo -name "Flash frames" >/dev/null 2>&1; then fail "a frames window without the module"; fi
saver_running || fail "the saver ended"
