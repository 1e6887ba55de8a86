#!/usr/bin/env bash
# The web process runs in WebKit's sandbox: a file in the user's home is out of its reach
# (the tests' web module says what it can open), while the movie's frames still come through
# the player's child window. Where the sandbox cannot start, the saver says so and plays.
source "$(dirname "$0")/lib.sh"
: "${BUILD_DIR:?the build folder}"

# The program beside the tests' web module, which tells whether it can open the file.
mkdir -p "$WORK/probe/web-extensions"
cp "$SAVER_BIN" "$WORK/probe/flashsaver"
cp "$BUILD_DIR/tests/web-process-probe/saver_frames.so" "$WORK/probe/web-extensions/"
echo "the user's own" >"$HOME/secret.txt"
export SAVER_TEST_PROBE_FILE="$HOME/secret.txt"

SAVER_BIN="$WORK/probe/flashsaver" make_still_saver Probe

unsandboxed_line="flashsaver: movies play without the web engine's sandbox: "
probe_said() { grep -qF "web process probe: $HOME/secret.txt $1" "$WORK/saver.log"; }
plays_through_frames_window() {
  wait_for_color FFFF00
  xwininfo -name "Flash frames" | grep -q IsViewable ||
    fail "the frames do not come through the player's child window"
}
end_saver() {
  kill "$SAVER_PID"
  wait_until 20 saver_gone || fail "the saver did not end"
}

start_xvfb
# Whether bubblewrap can make the namespaces WebKit asks for on this machine.
unsandboxed=("$SAVER")
if bwrap --unshare-pid --unshare-uts --unshare-net --ro-bind / / --proc /proc --dev /dev true \
  2>/dev/null; then
  start_saver /s
  plays_through_frames_window
  wait_until 30 probe_said refused || fail "the web process could open the home's file"
  if grep -qF "$unsandboxed_line" "$WORK/saver.log"; then fail "the saver said it is unconfined"; fi
  end_saver
  # A machine where no namespace can be made, as for a user without the right to make user
  # namespaces.
  unsandboxed=(bwrap --dev-bind / / --unshare-user --uid 1000 --gid 1000 --disable-userns
    --die-with-parent -- "$SAVER")
fi

# The saver says why, and movies play unconfined.
"${unsandboxed[@]}" /s >"$WORK/saver.log" 2>&1 &
SAVER_PID=$!
BACKGROUND_PIDS+=("$SAVER_PID")
plays_through_frames_window
grep -qF "$unsandboxed_line" "$WORK/saver.log" || fail "the saver did not say it is unconfined"
wait_until 30 probe_said opened || fail "the unconfined web process could not open the file"
end_saver
