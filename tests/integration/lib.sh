# Shared by the end-to-end tests: a private X server, a private home, the saver under a name
# of its own with its settings file, screenshots, pixel colors and polling with a deadline.
# shellcheck shell=bash
set -euo pipefail

: "${SAVER_BIN:?path of the built flashsaver}"
: "${SWF_WRITE:?path of the built swfwrite}"
: "${SOURCE_DIR:?the source folder}"

TEST_NAME=$(basename "$0" .sh)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/saver-$TEST_NAME.XXXXXX")
export HOME="$WORK/home"
export XDG_RUNTIME_DIR="$WORK/run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
SCREEN_W=${SCREEN_W:-640}
SCREEN_H=${SCREEN_H:-480}
XVFB_PID=
XEPHYR_PID=
BACKGROUND_PIDS=()
CLEANUP_COMMANDS=()  # run first when the test ends, however it ends

cleanup() {
  local status=$?
  local command
  for command in "${CLEANUP_COMMANDS[@]}"; do eval "$command" || true; done
  for pid in "${BACKGROUND_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$XEPHYR_PID" ] && kill "$XEPHYR_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  # SAVER_TEST_SHOTS names a folder that keeps every test's screenshots.
  if [ -n "${SAVER_TEST_SHOTS:-}" ] && [ -d "$WORK/shots" ]; then
    mkdir -p "$SAVER_TEST_SHOTS" && cp "$WORK"/shots/*.png "$SAVER_TEST_SHOTS"/ 2>/dev/null || true
  fi
  if [ "$status" -ne 0 ] && [ -d "$WORK/shots" ]; then
    echo "screenshots kept in $WORK/shots"
  else
    rm -rf "$WORK"
  fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && screenshot "failure" || true
  exit 1
}

# Polls a command every 100 ms until it succeeds; fails after the deadline (seconds).
wait_until() {
  local deadline=$1
  shift
  local end=$((SECONDS + deadline))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# Starts a private X server on a free display (the server picks the number itself).
start_xvfb() {
  local fd_file="$WORK/display"
  : >"$fd_file"
  Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp -noreset \
    3>"$fd_file" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  wait_until 20 grep -q '[0-9]' "$fd_file" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(tr -dc '0-9' <"$fd_file")"
}

# Two monitors of 640 x 480 side by side on one Xinerama screen (SCREEN_W 1280, SCREEN_H 480):
# Xephyr with two screens, inside a private Xvfb (Xvfb puts all its screens at one origin).
start_two_monitors() {
  SCREEN_W=1280 SCREEN_H=480
  start_xvfb
  local fd_file="$WORK/display-xephyr"
  : >"$fd_file"
  # shellcheck disable=SC2086  # XEPHYR_OPTIONS: more options, split as words
  Xephyr -displayfd 3 +xinerama -screen 640x480x24 -origin 640,0 -screen 640x480x24 \
    ${XEPHYR_OPTIONS:-} -nolisten tcp -noreset 3>"$fd_file" >"$WORK/xephyr.log" 2>&1 &
  XEPHYR_PID=$!
  wait_until 20 grep -q '[0-9]' "$fd_file" || fail "Xephyr did not start: $(cat "$WORK/xephyr.log")"
  export DISPLAY=":$(tr -dc '0-9' <"$fd_file")"
}

# A saver called NAME in its own folder: a link to the built program and NAME.002 beside it.
# Reads the settings file's text from standard input.
make_saver() {
  local name=$1
  mkdir -p "$WORK/saver"
  ln -sf "$SAVER_BIN" "$WORK/saver/$name"
  cat >"$WORK/saver/$name.002"
  SAVER="$WORK/saver/$name"
}

# Writes a movie with swfwrite; the remaining arguments go to swfwrite.
make_movie() {
  local out=$1
  shift
  "$SWF_WRITE" --out "$out" "$@" >/dev/null
}

# A saver called NAME that plays one still yellow movie filling the screen, $WORK/still.swf, and
# never moves on (its stop time is ten minutes).
make_still_saver() {
  make_movie "$WORK/still.swf" --width "$SCREEN_W" --height "$SCREEN_H" --fps 10 --frames 3 \
    --shapes 0 --bg FFFF00 --backdrop FFFF00 --stop
  make_saver "$1" <<SETTINGS
[Set]
FlashStopTime=600
[Flash]
$WORK/still.swf=1
SETTINGS
}

# Starts the saver in the background with the given arguments; SAVER_PID is its process.
start_saver() {
  "$SAVER" "$@" >"$WORK/saver.log" 2>&1 &
  SAVER_PID=$!
  BACKGROUND_PIDS+=("$SAVER_PID")
}

saver_running() { kill -0 "$SAVER_PID" 2>/dev/null; }
saver_gone() { ! saver_running; }

# The web engine's page processes the saver started (inside its sandbox too), one pid a line.
saver_web_processes() {
  local all=" $SAVER_PID " grew=1 pid ppid
  local table
  table=$(ps -e -o pid=,ppid=)
  while [ "$grew" -eq 1 ]; do
    grew=0
    while read -r pid ppid; do
      if [[ "$all" == *" $ppid "* && "$all" != *" $pid "* ]]; then
        all+="$pid "
        grew=1
      fi
    done <<<"$table"
  done
  for pid in $all; do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = WebKitWebProces ] && echo "$pid"
  done
  return 0
}

# True when none of the given processes is left (a process that was killed and not yet reaped
# by its new parent counts as gone).
processes_gone() {
  local pid state
  for pid in "$@"; do
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) || continue
    [ -z "$state" ] || [ "$state" = Z ] || return 1
  done
}

# Waits for the saver to end and checks its exit code.
expect_exit() {
  local code=$1 deadline=${2:-20}
  wait_until "$deadline" saver_gone || fail "the saver is still running"
  local status=0
  wait "$SAVER_PID" || status=$?
  [ "$status" -eq "$code" ] || fail "exit code $status, expected $code"
}

# Pixel colors as RRGGBB, one line each, all from one look at the screen: pixels X1 Y1 X2 Y2 ...
pixels() {
  xwd -root -silent -display "$DISPLAY" >"$WORK/screen.xwd" || return 0
  while [ $# -ge 2 ]; do
    convert "$WORK/screen.xwd" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
      sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n1 | tr a-f A-F
    shift 2
  done
}

# The color of one pixel of the screen as RRGGBB.
pixel() { pixels "$1" "$2"; }

# Whether two RRGGBB colors are within 24 per channel (scaling smooths edges).
color_near() {
  local a=$1 b=$2 i
  [ ${#a} -eq 6 ] && [ ${#b} -eq 6 ] || return 1
  for i in 0 2 4; do
    local d=$((16#${a:$i:2} - 16#${b:$i:2}))
    [ "${d#-}" -le 24 ] || return 1
  done
}

# True when the centre of the screen shows the color.
centre_is() {
  local seen
  seen=$(pixel $((SCREEN_W / 2)) $((SCREEN_H / 2)))
  LAST_COLOR=$seen
  [ -n "$seen" ] && color_near "$seen" "$1"
}

# With FLASHSAVER_TRACE set, each movie the saver chose, in order, one a line: its name as the
# page fetched it ("-" when the page never fetched it), and " shown" once the page reported its
# first frame. (A page replaced while it plays fetches the movie again, with no new choice: only
# the first fetch names it.) A choice not fetched yet is left out.
movie_turns() {
  awk 'function done() { if (turn) print (name != "" ? name : "-") (shown ? " shown" : "") }
       / ms movie prepared$/ { done(); turn = 1; asked = 1; name = ""; shown = 0 }
       asked && / ms fetch .*\.swf$/ { name = $5; sub(/\.swf$/, "", name); asked = 0 }
       name != "" && / ms frame 1 reported$/ { shown = 1 }
       END { if (name != "") done() }' "$WORK/saver.log"
}

wait_for_color() {
  local color=$1 deadline=${2:-60}
  wait_until "$deadline" centre_is "$color" ||
    fail "the screen centre never showed $color (last seen ${LAST_COLOR:-nothing})"
}

screenshot() {
  mkdir -p "$WORK/shots"
  import -display "$DISPLAY" -window root "$WORK/shots/$1.png" 2>/dev/null || true
}
