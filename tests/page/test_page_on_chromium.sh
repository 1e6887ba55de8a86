#!/usr/bin/env bash
# The player page on Chromium, WebView2's engine: Debian's headless chromium runs the shared
# page with a stand-in for window.chrome.webview, and Ruffle plays movies from the project's
# writer. Nothing leaves the machine: every address the page asks for is answered here.
set -euo pipefail
: "${SWF_WRITE:?}" "${SERVE_MOVIE:?}" "${SOURCE_DIR:?}"
CHROMIUM=${CHROMIUM:-/usr/bin/chromium}
[ -x "$CHROMIUM" ] || { echo "no $CHROMIUM (scripts/setup.sh installs it)"; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# An ActionScript 1/2 movie served as every host serves it (frame reports inserted, with the
# token the page is given), and bytes Ruffle cannot read as a movie.
TOKEN=00112233445566778899aabbccddeeff
"$SWF_WRITE" --out "$WORK/movie.swf" --width 320 --height 240 --fps 20 --frames 200 --bg 3366CC
"$SERVE_MOVIE" "$WORK/movie.swf" "$WORK/served.swf" "$TOKEN"
printf 'this is no movie at all' >"$WORK/broken.swf"
cd "$SOURCE_DIR"
node tests/page/page_on_chromium.mjs "$CHROMIUM" src/platform/ruffle \
  node_modules/@ruffle-rs/ruffle "$WORK/served.swf" "$TOKEN" "$WORK/broken.swf" "$WORK/profile"
