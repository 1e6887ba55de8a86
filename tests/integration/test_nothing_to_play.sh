#!/usr/bin/env bash
# With nothing to play (an empty Flash list, or one whose files are all gone) the screen stays
# black, no web engine starts, and every exit rule still works: moving the mouse ends the
# saver when the settings say so, a key when they say that.
source "$(dirname "$0")/lib.sh"
start_xvfb

window_shown() { xdotool search --name '^FlashFullscreenForm$' >/dev/null 2>&1; }
web_engine_started() { pgrep -P "$SAVER_PID" >/dev/null; }

# Runs the saver until its window shows, then checks that it started no helper process.
start_black() {
  start_saver /s
  wait_until 30 window_shown || fail "no player window"
  wait_for_color 000000 10
  # The engine would have been started with the window, so a few ticks are plenty to see it.
  if wait_until 2 web_engine_started; then fail "a web engine started for nothing to play"; fi
}

move_mouse() {
  for i in $(seq 1 40); do xdotool mousemove $((10 + 7 * i)) $((10 + 5 * i)); done
}

for list in "" "$WORK/gone.swf=1"; do
  echo "mouse movement ends it; list: '${list}'"
  make_saver Empty <<SETTINGS
[Set]
MouseMove=1
MousePress=0
KeyboardPress=0
[Flash]
$list
SETTINGS
  start_black
  move_mouse
  expect_exit 0 10

  echo "a key ends it; list: '${list}'"
  make_saver Empty <<SETTINGS
[Flash]
$list
SETTINGS
  start_black
  move_mouse
  if wait_until 2 saver_gone; then fail "mouse movement ended the saver against its settings"; fi
  xdotool key x
  expect_exit 0
done
