# The Windows end-to-end cases of the Ruffle control: Ruffle in the stand-in WebView2 runtime,
# where the Flash control is not there or cannot play. Run by run_wine_tests.sh after
# wine_cases.sh, whose helpers they use.
# shellcheck shell=bash

PAGE_ORIGIN=https://flashsaver.invalid/

# What the web view logged of one kind ("window WM_LBUTTONDOWN", "request ..."), counted.
webview2_count() { grep -c -- "$1" "$WEBVIEW2_LOG" || true; }

# The colors the web view's window painted, each change once, black left out. Wine shows no
# window of another process inside the saver's window, so the stand-in's browser logs them.
painted_colors() {
  sed -n 's/^painted //p' "$WEBVIEW2_LOG" | uniq | grep -vx 000000 || true
}

# Like watch_colors: waits until COUNT colors other than black were painted; SEEN holds them.
watch_painted() {
  local count=$1
  painted_enough() { [ "$(painted_colors | wc -l)" -ge "$count" ]; }
  wait_until "$2" painted_enough || fail "painted only $(painted_colors | tr '\n' ' ')"
  mapfile -t SEEN < <(painted_colors | head -n "$count")
}

# The movies the page was served, by name, in order: each choice serves its movie once, under a
# number of its own.
served_choices() {
  sed -n "s|^request ${PAGE_ORIGIN}movie/\([0-9]*\)/\(.*\)\.swf 200\$|\1 \2|p" "$WEBVIEW2_LOG" |
    uniq | cut -d' ' -f2
}

wait_for_painted() {
  painted_has() { painted_colors | grep -qx "$1"; }
  wait_until "${2:-30}" painted_has "$1" || fail "never painted $1: $(painted_colors | tr '\n' ' ')"
}


test_ruffle_playlist_order() {
  use_ruffle
  color_movie red FF0000 --fps 10 --frames 5
  color_movie green 00FF00 --fps 10 --frames 5
  color_movie blue 0000FF --fps 10 --frames 5
  make_scr Order < <(SET_LINES=$'FlashStopTime=1' flash_settings red green blue)
  start_player
  watch_painted 4 60
  [ "${SEEN[*]}" = "FF0000 00FF00 0000FF FF0000" ] || fail "played ${SEEN[*]}"
  # Started as the issue of sound and the user data folder ask, with WebView2's own surfaces off.
  grep -q "^environment kind 0 data .*\\\\FlashSaver\\\\WebView2 arguments --autoplay-policy=no-user-gesture-required$" \
    "$WEBVIEW2_LOG" || fail "environment: $(grep environment "$WEBVIEW2_LOG")"
  local setting
  for setting in AreDefaultContextMenusEnabled AreDevToolsEnabled IsStatusBarEnabled \
    IsZoomControlEnabled AreBrowserAcceleratorKeysEnabled AreDefaultScriptDialogsEnabled; do
    webview2_log_has "setting $setting 0" || fail "$setting was not turned off"
  done
  # The page, Ruffle's script and the movies come from the saver; nothing else does.
  webview2_log_has "request ${PAGE_ORIGIN}index.html 200" || fail "no page"
  webview2_log_has "request ${PAGE_ORIGIN}ruffle/ruffle.js 200" || fail "no Ruffle"
  webview2_log_has "request ${PAGE_ORIGIN}../secret.txt 404" || fail "served outside the page"
  webview2_log_has "request ${PAGE_ORIGIN}movie/1/red.swf 200" || fail "no first movie"
  # Each movie's frame reports carry a token of its own, which the movie it was served carries.
  local tokens
  tokens=$(sed -n 's/^script saverLoad(.*, "\([0-9a-f]\{32\}\)");$/\1/p' "$WEBVIEW2_LOG" | sort -u)
  [ "$(wc -l <<<"$tokens")" -ge 4 ] || fail "tokens: $tokens: $(grep saverLoad "$WEBVIEW2_LOG")"
  webview2_log_has "token not in the movie" && fail "a movie without its token"
  xdotool key x
  expect_player_exit
}

test_ruffle_playlist_shuffle() {
  use_ruffle
  color_movie red FF0000 --fps 10 --frames 3
  color_movie green 00FF00 --fps 10 --frames 3
  color_movie blue 0000FF --fps 10 --frames 3
  make_scr Shuffle < <(SET_LINES=$'FlashStopTime=0\nFlashRandom=1' flash_settings red green blue)
  start_player
  # The movies show; which ones were chosen is read from the movies the page was served, where
  # no choice can pass unseen (two colours sent before a paint are painted as one).
  watch_painted 2 60
  watch_choices served_choices 22 120 red green blue
  xdotool key x
  expect_player_exit
}

test_ruffle_stalled_movie_and_load_limit() {
  use_ruffle
  printf 'not a movie' >"$WORK/broken.swf"
  color_movie stops FFFF00 --fps 10 --frames 5 --stop
  color_movie next 00FFFF --fps 10 --frames 600
  make_scr Stall < <(SET_LINES=$'FlashStopTime=1\nFlashDownloadTime=2' \
    flash_settings broken stops next)
  start_player
  wait_for_painted FFFF00
  wait_for_painted 00FFFF
  saver_running || fail "the saver ended"
  # The broken movie never reached the page: it is no movie, and the load limit moved on.
  grep -q "^script saverLoad(1," "$WEBVIEW2_LOG" && fail "the broken movie was handed to Ruffle"
  xdotool key x
  expect_player_exit
}

# A local movie reads the files of its own folder and the folders below it, nothing beside.
test_ruffle_movie_reads_its_folder() {
  use_ruffle
  mkdir -p "$WORK/library/sub"
  color_movie library/movie 3366CC --fps 20 --frames 400
  printf 'beside' >"$WORK/library/sibling.txt"
  printf 'below' >"$WORK/library/sub/deeper.txt"
  printf 'secret' >"$WORK/outside.txt"
  make_scr Loads < <(flash_settings library/movie)
  FAKE_WEBVIEW2_LOADS="sibling.txt sub/deeper.txt ../outside.txt missing.txt" start_player
  wait_for_painted 3366CC
  local base="${PAGE_ORIGIN}movie/1/"
  webview2_log_has "request ${base}movie.swf 200" || fail "the movie: $(cat "$WEBVIEW2_LOG")"
  webview2_log_has "request ${base}sibling.txt 200" || fail "no file beside the movie"
  webview2_log_has "request ${base}sub/deeper.txt 200" || fail "no file below the movie"
  webview2_log_has "request ${base}../outside.txt 404" || fail "a file outside was served"
  webview2_log_has "request ${base}missing.txt 404" || fail "a missing file was not refused"
  xdotool key x
  expect_player_exit
}

# The web view shows only once its page is ready: before that its blank document would show
# WebView2's own cursor over the player. The same for the fresh web view after the browser
# process ends. The keyboard goes to a web view only once it shows, and a key still ends.
test_ruffle_shown_once_ready() {
  use_ruffle
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Ready < <(flash_settings movie)
  FAKE_WEBVIEW2_PROCESS_EXITS="0" start_player
  wait_for_repaint_after_browser_end 3366CC
  local early
  early=$(awk '/^(visible 0|closed)$/ { ready = 0; shown = 0 }
    /^post ready$/ { ready = 1 }
    /^visible 1$/ { if (!ready) { print "line " NR ": shown before its page was ready"; exit }
      shown = 1 }
    /^focus$/ { if (!shown) { print "line " NR ": focused while hidden"; exit } }' "$WEBVIEW2_LOG")
  [ -z "$early" ] || fail "$early: $(grep -nE '^(visible|focus|closed|post ready|navigate)' "$WEBVIEW2_LOG")"
  [ "$(webview2_count '^visible 1$')" -ge 2 ] || fail "not shown for each web view"
  xdotool key x
  expect_player_exit
}

# A local movie reads its folder or reaches the network, never both: one with the UseNetwork
# flag of FileAttributes reads no file beside it, one without is played with the page's gate
# shut; and no movie reads the saver's own files (the program, its settings) beside it.
# The web view's windows are its browser's, where the player's cursor count does not reach:
# the page is told to hide the cursor unless the settings show it.
test_ruffle_cursor_over_the_page() {
  use_ruffle
  color_movie green 00FF00 --fps 20 --frames 400
  local show shown expected
  for show in 0 1; do
    : >"$WEBVIEW2_LOG"
    make_scr Cursor < <(SET_LINES="ShowCursor=$show" flash_settings green)
    start_player
    wait_for_painted 00FF00 60
    shown=$(sed -n 's/^script saverConfigure(.*, cursor: \([a-z]*\)});$/\1/p' "$WEBVIEW2_LOG" |
      sort -u | tr '\n' ' ')
    [ "$show" = 1 ] && expected="true " || expected="false "
    [ "$shown" = "$expected" ] || fail "ShowCursor=$show: the page was told cursor: ${shown:-nothing}"
    xdotool key x
    expect_player_exit
  done
}

test_ruffle_local_sandboxes() {
  use_ruffle
  mkdir -p "$WORK/savers"
  color_movie savers/files 3366CC --fps 20 --frames 10 --stop --version 8
  color_movie savers/network CC6633 --fps 20 --frames 10 --stop --version 10 --use-network
  printf 'secret=1' >"$WORK/savers/notes.txt"
  make_scr Sandboxes < <(SET_LINES=$'FlashStopTime=1' flash_settings savers/files savers/network)
  FAKE_WEBVIEW2_LOADS="notes.txt Sandboxes.002 Sandboxes.scr" start_player
  wait_for_painted CC6633 60
  local files="${PAGE_ORIGIN}movie/1/" network="${PAGE_ORIGIN}movie/2/"
  webview2_log_has "request ${files}notes.txt 200" || fail "no file beside: $(cat "$WEBVIEW2_LOG")"
  webview2_log_has "request ${files}Sandboxes.002 404" || fail "the settings file was served"
  webview2_log_has "request ${files}Sandboxes.scr 404" || fail "the program was served"
  webview2_log_has "request ${network}network.swf 200" || fail "the movie with the flag"
  webview2_log_has "request ${network}notes.txt 404" || fail "a movie with the network read a file"
  grep -q '^script saverLoad(1, .*, network: false}' "$WEBVIEW2_LOG" || fail "files.swf networked"
  grep -q '^script saverLoad(2, .*, network: true}' "$WEBVIEW2_LOG" || fail "network.swf offline"
  xdotool key x
  expect_player_exit
}

# Beneath the page's gate: what the engine itself asks for a movie without the network flag
# (as a movie that got past the page's script would) never reaches the local server, while the
# same request of the movie with the flag does. What each movie was refused is told on standard
# error, once per movie and rule however often the list comes round.
test_ruffle_local_movie_offline_beneath_the_page() {
  use_ruffle
  mkdir -p "$WORK/savers" "$WORK/web"
  color_movie savers/files 3366CC --fps 20 --frames 10 --stop --version 8
  color_movie savers/network CC6633 --fps 20 --frames 10 --stop --version 10 --use-network
  printf 'secret=1' >"$WORK/savers/notes.txt"
  local port
  port=$(free_port)
  serve_folder "$WORK/web" "$port" "$WORK/server.log"
  make_scr Offline < <(SET_LINES=$'FlashStopTime=1' flash_settings savers/files savers/network)
  local leak="http://127.0.0.1:$port/leak/"
  : >"$WORK/saver.log"
  FAKE_WEBVIEW2_LOADS="notes.txt Offline.002 Offline.scr" FAKE_WEBVIEW2_FETCHES="$leak" \
    start_player
  # Two rounds of the list: every refusal met twice.
  fetched_twice() { [ "$(grep -c "^fetch ${leak}files.swf " "$WEBVIEW2_LOG")" -ge 2 ]; }
  wait_until 60 fetched_twice || fail "files.swf did not play twice: $(cat "$WEBVIEW2_LOG")"
  wait_for_webview2_log "fetch ${leak}network.swf went out 404"
  webview2_log_has "fetch ${leak}files.swf answered by the host 403" ||
    fail "the engine's request was not refused: $(grep '^fetch' "$WEBVIEW2_LOG")"
  ! grep -q 'GET /leak/files.swf' "$WORK/server.log" ||
    fail "the movie without the flag reached the network: $(cat "$WORK/server.log")"
  grep -q 'GET /leak/network.swf' "$WORK/server.log" || fail "the movie with the flag was kept off"
  xdotool key x
  expect_player_exit
  local files network told
  files=$(winpath "$WORK/savers/files.swf") network=$(winpath "$WORK/savers/network.swf")
  told=$(tr -d '\r' <"$WORK/saver.log" | grep '^flashsaver: movie ' | sort)
  [ "$(printf '%s\n' "$told" | grep -cF "movie \"$files\" was refused the network: ")" = 1 ] ||
    fail "the network refusal was not told once: $told"
  [ "$(printf '%s\n' "$told" | grep -cF "movie \"$files\" was refused a file of the saver")" = 1 ] ||
    fail "the saver's files' refusal was not told once: $told"
  [ "$(printf '%s\n' "$told" | grep -cF "movie \"$network\" was refused a local file: ")" = 1 ] ||
    fail "the local file's refusal was not told once: $told"
  [ "$(printf '%s\n' "$told" | grep -c .)" = 3 ] || fail "more was told: $told"
}

# A web movie reads what its own server gives, asked with its query, over WinHTTP from a local
# server; nothing of the page's host reaches that server but the movie's own folder.
test_ruffle_web_movie_reads_its_server() {
  use_ruffle
  mkdir -p "$WORK/web/show"
  color_movie web/show/movie 33CC66 --fps 20 --frames 400
  printf 'beside' >"$WORK/web/show/sibling.txt"
  local port
  port=$(free_port)
  serve_folder "$WORK/web" "$port" "$WORK/server.log"
  make_scr Web < <(printf '[Set]\n[Flash]\nhttp://127.0.0.1:%s/show/movie.swf=1\n' "$port")
  FAKE_WEBVIEW2_LOADS="sibling.txt?from=movie missing.txt" start_player
  wait_for_painted 33CC66
  local base="${PAGE_ORIGIN}movie/1/show/"
  webview2_log_has "request ${base}movie.swf 200" || fail "the movie: $(cat "$WEBVIEW2_LOG")"
  wait_for_webview2_log "request ${base}sibling.txt?from=movie 200"
  wait_for_webview2_log "request ${base}missing.txt 404"
  grep -q '"GET /show/sibling.txt?from=movie HTTP' "$WORK/server.log" ||
    fail "the server was asked: $(cat "$WORK/server.log")"
  xdotool key x
  expect_player_exit
}

# What a web movie asks of its server stays on that server: a redirect there is followed, one
# to another server (another port, or this machine by another name) gets the movie nothing and
# never reaches it.
test_ruffle_web_movie_stays_on_its_server() {
  use_ruffle
  mkdir -p "$WORK/web/show" "$WORK/other"
  color_movie web/show/movie 33CC66 --fps 20 --frames 400
  printf 'beside' >"$WORK/web/show/target.txt"
  printf 'secret' >"$WORK/other/secret.txt"
  local port other
  port=$(free_port)
  other=$(free_port)
  serve_folder "$WORK/other" "$other" "$WORK/other.log"
  python3 "$SOURCE_DIR/tests/win32/redirecting_server.py" "$WORK/web" "$port" \
    /show/same.txt=/show/target.txt \
    "/show/away.txt=http://127.0.0.1:$other/secret.txt" \
    "/show/by-name.txt=http://localhost:$port/show/target.txt" 2>"$WORK/server.log" &
  BACKGROUND_PIDS+=($!)
  wait_for_server "$port"
  make_scr Web < <(printf '[Set]\n[Flash]\nhttp://127.0.0.1:%s/show/movie.swf=1\n' "$port")
  FAKE_WEBVIEW2_LOADS="same.txt away.txt by-name.txt" start_player
  wait_for_painted 33CC66
  local base="${PAGE_ORIGIN}movie/1/show/"
  wait_for_webview2_log "request ${base}same.txt 200"
  wait_for_webview2_log "request ${base}away.txt 404"
  wait_for_webview2_log "request ${base}by-name.txt 404"
  ! grep -q 'GET' "$WORK/other.log" || fail "the other server was asked: $(cat "$WORK/other.log")"
  xdotool key x
  expect_player_exit
}

# A web movie left while a file of its own still trickles in: the next movie from the same server
# plays, and the left movie's download ends at its next read instead of running on to its limit
# (the server gives up after 20 s, before the 30 s limit, so only the leaving can end it first).
test_ruffle_left_movie_requests_end() {
  use_ruffle
  mkdir -p "$WORK/web/a" "$WORK/web/b"
  color_movie web/a/movie 33CC66 --fps 20 --frames 400
  color_movie web/b/movie 3366CC --fps 20 --frames 400
  printf 'beside' >"$WORK/web/b/slow.txt"
  local port
  port=$(free_port)
  python3 "$SOURCE_DIR/tests/win32/redirecting_server.py" "$WORK/web" "$port" /a/slow.txt=trickle \
    2>"$WORK/server.log" &
  BACKGROUND_PIDS+=($!)
  wait_for_server "$port"
  make_scr Left < <(printf '[Set]\nFlashDownloadTime=3\n[Flash]\nhttp://127.0.0.1:%s/a/movie.swf=1\nhttp://127.0.0.1:%s/b/movie.swf=1\n' "$port" "$port")
  FAKE_WEBVIEW2_LOADS="slow.txt" start_player
  wait_for_painted 3366CC
  hung_up() { grep -q 'trickle /a/slow.txt: the client hung up' "$WORK/server.log"; }
  wait_until 20 hung_up || fail "the left movie's download went on: $(cat "$WORK/server.log")"
  xdotool key x
  expect_player_exit
}

# The page's process ends again and again, each time after the movie showed frames: the page is
# loaded again every time, the count of crashes in a row starting over at each frame shown.
test_ruffle_page_process_crashes() {
  use_ruffle
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Crashes < <(flash_settings movie)
  FAKE_WEBVIEW2_RENDER_CRASHES=5 start_player
  five_reloads() { [ "$(webview2_count '^reload$')" -ge 5 ]; }
  wait_until 90 five_reloads || fail "reloaded $(webview2_count '^reload$') times: $(tail -20 "$WEBVIEW2_LOG")"
  # After the last crash the movie plays again.
  wait_until 30 grep -q "^post [0-9]* frame 6$" "$WEBVIEW2_LOG" || fail "no frames after the crashes"
  xdotool key x
  expect_player_exit
}

# A movie that shows frames and then never yields does not hold the screen: the stand-in's page
# answers nothing until the saver ends it, after which the page comes back fresh without that
# movie and the next movie shows. Stalled for longer than the saver's patience, the movie is
# still the one asked for when its page is ended. ENDED: the log line the page's end leaves.
play_hanging_movie() {
  local ended=$1
  color_movie hang FFFF00 --fps 10 --frames 100
  color_movie next 00FFFF --fps 10 --frames 20 --stop
  make_scr Hang < <(SET_LINES=$'FlashStopTime=12\nFlashDownloadTime=3' flash_settings hang next)
  FAKE_WEBVIEW2_HANG="hang.swf 20" start_player
  wait_for_painted FFFF00
  wait_for_webview2_log "page hangs"
  wait_for_painted 00FFFF 60
  # Once the page came back, the next movie sent to it was the next one.
  local loads
  loads=$(sed -n "/^$ended\$/,\$p" "$WEBVIEW2_LOG" | grep '^script saverLoad(' || true)
  [[ "$(head -n 1 <<<"$loads")" == *'/next.swf"'* ]] ||
    fail "sent after the page ended: $loads"
}

# The page's renderer is ended. Round again, the saver ends while the movie hangs, and nothing
# of the stand-in runs on.
test_ruffle_hanging_movie() {
  use_ruffle
  play_hanging_movie "render process failed"
  webview2_log_has "process infos asked for" || fail "the renderer was not looked for"
  two_hangs() { [ "$(webview2_count '^page hangs$')" -ge 2 ]; }
  wait_until 60 two_hangs || fail "the movie did not play again: $(tail -20 "$WEBVIEW2_LOG")"
  xdotool key x
  expect_player_exit
  renderers_gone() { ! pgrep -f 'msedgewebview2\.exe.* --type=renderer' >/dev/null; }
  wait_until 10 renderers_gone || fail "left running: $(pgrep -af msedgewebview2)"
}

# A runtime that cannot list its processes: the web view is closed and a fresh one made.
test_ruffle_hanging_movie_old_runtime() {
  use_ruffle
  FAKE_WEBVIEW2_NO_PROCESS_INFOS=1 play_hanging_movie closed
  [ "$(webview2_count '^controller created$')" -eq 2 ] ||
    fail "controllers: $(grep controller "$WEBVIEW2_LOG")"
  xdotool key x
  expect_player_exit
}

# Every process of the web view is in a job the saver made (the one that limits each one's
# memory; Wine keeps no memory limit to read back): the browser process, and the renderer it
# starts afterwards. The saver's own process is in none.
test_ruffle_web_processes_in_a_job() {
  use_ruffle
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Jobs < <(flash_settings movie)
  start_player
  wait_for_painted 3366CC
  local who
  # Each process logs once it runs; the renderer may start after the first paint.
  for who in browser renderer; do
    wait_until 30 grep -qxE "$who in (a|no) job" "$WEBVIEW2_LOG" || fail "no $who logged"
    webview2_log_has "$who in a job" || fail "$(grep -E 'in (a|no) job$' "$WEBVIEW2_LOG")"
  done
  webview2_log_has "host in no job" || fail "the saver is in a job"
  xdotool key x
  expect_player_exit
}

# A movie whose page's renderer runs out of memory is told of on standard error and not loaded
# again until it is asked for again; the second time it is withdrawn, told once more, and never
# loaded again.
test_ruffle_movie_out_of_memory() {
  use_ruffle
  color_movie greedy FFFF00 --fps 10 --frames 100
  color_movie next 00FFFF --fps 10 --frames 20 --stop
  make_scr Greedy < <(SET_LINES=$'FlashStopTime=12\nFlashDownloadTime=3' flash_settings greedy next)
  local told=0
  [ -f "$WORK/saver.log" ] && told=$(wc -l <"$WORK/saver.log")
  FAKE_WEBVIEW2_OUT_OF_MEMORY="greedy.swf 10" start_player
  wait_for_painted FFFF00
  wait_for_webview2_log "page out of memory"
  wait_for_painted 00FFFF 60
  local loads
  loads=$(sed -n '/^page out of memory$/,$p' "$WEBVIEW2_LOG" | grep '^script saverLoad(' || true)
  [[ "$(head -n 1 <<<"$loads")" == *'/next.swf"'* ]] || fail "sent after the page ended: $loads"
  local reason="cannot be played: it took more memory than a movie is allowed"
  said() { tail -n +$((told + 1)) "$WORK/saver.log" | tr -d '\r' | grep -c -- "$1" || true; }
  [ "$(said "greedy.swf\" $reason\$")" -eq 1 ] || fail "not told: $(tail -5 "$WORK/saver.log")"
  withdrawn() { [ "$(said "greedy.swf\" $reason, a second time; it is not played again")" -eq 1 ]; }
  wait_until 90 withdrawn || fail "not withdrawn: $(tail -5 "$WORK/saver.log")"
  # Withdrawn, it is passed over: only the other movie is loaded from then on.
  local after
  second_end() { [ "$(webview2_count '^page out of memory$')" -eq 2 ]; }
  second_end || fail "ended $(webview2_count '^page out of memory$') times"
  two_more() {
    after=$(awk '/^page out of memory$/ { n++ } n == 2' "$WEBVIEW2_LOG" | grep '^script saverLoad(' || true)
    [ "$(grep -c '/next\.swf"' <<<"$after")" -ge 2 ]
  }
  wait_until 60 two_more || fail "loaded after the second end: $after"
  ! grep -q '/greedy\.swf"' <<<"$after" || fail "loaded again after it was withdrawn: $after"
  xdotool key x
  expect_player_exit
}

test_ruffle_exit_key_not_mouse_move() {
  use_ruffle
  test_exit_key_not_mouse_move
}

test_ruffle_exit_click_never_reaches_movie() {
  use_ruffle
  test_exit_click_never_reaches_movie
}

test_ruffle_exit_mouse_move() {
  use_ruffle
  test_exit_mouse_move
}

test_ruffle_exit_escape_only() {
  use_ruffle
  test_exit_escape_only
}

test_ruffle_closing_message() {
  use_ruffle
  closing_message_answered_by click
}

test_ruffle_preview_plays_nothing() {
  use_ruffle
  make_scr Sunset < <(flash_settings)
  : >"$WEBVIEW2_LOG"
  local report
  report=$(FAKE_WEBVIEW2_LOG=$(winpath "$WEBVIEW2_LOG") probe preview 160 120 "$(winpath "$SAVER")" |
    tr -d '\r')
  grep -qx "ended 0" <<<"$report" || fail "the program did not end with its preview area"
  [ ! -s "$WEBVIEW2_LOG" ] || fail "the preview started a web view: $(cat "$WEBVIEW2_LOG")"
}

# The Flash control's failure box, as without any Flash player.
expect_failure_box() {
  wait_window Error
  probe text Error | grep -qx "Playing Flash failed, Please install Shockware Flash firstly." ||
    fail "the box read: $(probe text Error)"
  answer_box Error 7 click
  expect_exit 0
}

test_ruffle_runtime_missing() {
  unregister_flash
  trap_prefix_restore
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Missing < <(flash_settings movie)
  start_scr /s
  expect_failure_box
  [ ! -s "$WEBVIEW2_LOG" ] || fail "a runtime was started: $(cat "$WEBVIEW2_LOG")"
}

test_ruffle_files_missing() {
  use_ruffle
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr NoRuffle < <(flash_settings movie)
  cp "$MINGW_BUILD/src/platform/win32/flashsaver_without_ruffle.scr" "$SAVER"
  start_scr /s
  expect_failure_box
  [ ! -s "$WEBVIEW2_LOG" ] || fail "a runtime was started: $(cat "$WEBVIEW2_LOG")"
}

# Microsoft asks for a failed start to be tried again from a new environment: once failed,
# the saver plays; failing every time, it shows the failure box and leaves nothing running.
test_ruffle_start_failures() {
  use_ruffle
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Retry < <(flash_settings movie)
  FAKE_WEBVIEW2_FAIL_CONTROLLERS=1 start_player
  wait_for_painted 3366CC
  [ "$(webview2_count '^environment kind')" -eq 2 ] || fail "not started over: $(cat "$WEBVIEW2_LOG")"
  xdotool key x
  expect_player_exit

  FAKE_WEBVIEW2_FAIL_CONTROLLERS=99 start_scr /s
  expect_failure_box
  [ "$(webview2_count '^controller failed')" -eq 3 ] || fail "tried $(cat "$WEBVIEW2_LOG")"
  webview2_log_has "browser started" && fail "a browser was left"
  true
}

# A Flash Player build with Adobe's end-of-life block is registered: Ruffle plays instead.
test_ruffle_instead_of_blocked_flash() {
  use_ruffle
  register_flash fake_flash_blocked.dll
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Blocked < <(flash_settings movie)
  start_player
  wait_for_painted 3366CC
  [ ! -s "$FLASH_LOG" ] || fail "the blocked Flash control was created: $(cat "$FLASH_LOG")"
  xdotool key x
  expect_player_exit
}

# A Flash control that plays is still the one chosen, with the runtime there too.
test_ruffle_flash_control_first() {
  install_webview2
  trap_prefix_restore
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Both < <(flash_settings movie)
  start_player
  wait_for_color 3366CC
  flash_log_has created || fail "the Flash control was not created"
  [ ! -s "$WEBVIEW2_LOG" ] || fail "a web view was started too"
  xdotool key x
  expect_exit 0
}

# The saver's WebView2 user data folder, as a path of this machine.
webview2_data_folder() {
  local local_data
  local_data=$("$WINE" cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
  "$WINE" winepath -u "$local_data\\FlashSaver\\WebView2" 2>/dev/null | tr -d '\r'
}

# The web view's log from the first line that is exactly LINE.
webview2_log_after() { sed -n "/^$1\$/,\$p" "$WEBVIEW2_LOG"; }

# The browser process ends (the stand-in's process kind 0): a fresh web view paints COLOR.
wait_for_repaint_after_browser_end() {
  wait_for_webview2_log "process of kind 0 ended" 60
  painted_again() { webview2_log_after "process of kind 0 ended" | grep -qx "painted $1"; }
  wait_until 60 painted_again "$1" || fail "black after the browser ended: $(tail -20 "$WEBVIEW2_LOG")"
}

# The previous run's browser still holds the user data folder for a while (ERROR_BUSY), then a
# browser started with other options does (ERROR_INVALID_STATE): the start waits and plays.
test_ruffle_start_waits_for_the_folder() {
  use_ruffle
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Busy < <(flash_settings movie)
  FAKE_WEBVIEW2_BUSY_MS=3000 FAKE_WEBVIEW2_INVALID_STATE=2 start_player
  wait_for_painted 3366CC 60
  webview2_log_has "environment failed 800700AA" || fail "never busy: $(cat "$WEBVIEW2_LOG")"
  [ "$(webview2_count '^controller failed 8007139F$')" -eq 2 ] ||
    fail "invalid state: $(grep controller "$WEBVIEW2_LOG")"
  xdotool key x
  expect_player_exit
}

# A damaged user data folder fails every start: after two failed attempts it is moved aside,
# one old copy kept, and the saver plays from a new one.
test_ruffle_damaged_folder_renewed() {
  use_ruffle
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Damaged < <(flash_settings movie)
  local data
  data=$(webview2_data_folder)
  [ -n "$data" ] || fail "no user data folder"
  mkdir -p "$data" "$data.old"
  echo damaged >"$data/damaged"
  echo older >"$data.old/older"
  FAKE_WEBVIEW2_DAMAGE_MARK=1 start_player
  wait_for_painted 3366CC 60
  [ -f "$data.old/damaged" ] || fail "the damaged folder was not kept: $(ls -a "$data.old")"
  [ ! -e "$data.old/older" ] || fail "more than one old copy kept"
  [ ! -e "$data/damaged" ] || fail "the damaged folder is still in use"
  [ "$(webview2_count '^environment failed 80004005$')" -eq 4 ] ||
    fail "failed $(cat "$WEBVIEW2_LOG")"
  xdotool key x
  expect_player_exit
  rm -rf "$data.old"
}

# GPU and utility processes are made again by WebView2 itself: the page plays on, unreloaded.
# The browser process ends and closes the web view: a fresh environment and web view play on.
test_ruffle_process_exits() {
  use_ruffle
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Exits < <(flash_settings movie)
  FAKE_WEBVIEW2_PROCESS_EXITS="6 4 0" start_player
  wait_for_repaint_after_browser_end 3366CC
  webview2_log_has "reload" && fail "the page was reloaded for a helper process"
  [ "$(webview2_count '^environment kind')" -eq 2 ] || fail "no fresh environment"
  xdotool key x
  expect_player_exit
}

# Ending the renderers listed ends only a spare one, and the page hangs on: the web view is
# closed and a fresh one made.
test_ruffle_hanging_movie_spare_renderer() {
  use_ruffle
  FAKE_WEBVIEW2_SPARE_RENDERER=1 play_hanging_movie closed
  xdotool key x
  expect_player_exit
}

# The fresh web view for a hung page fails to be made, by all the start's attempts: it is tried
# again later, and the next movie plays.
test_ruffle_failed_renewal_retried() {
  use_ruffle
  FAKE_WEBVIEW2_NO_PROCESS_INFOS=1 FAKE_WEBVIEW2_FAIL_LATER=3 play_hanging_movie closed
  xdotool key x
  expect_player_exit
}

# The loader's overrides: with no runtime installed, the fixed-version runtime's folder and the
# user data folder named in the environment are the ones started.
test_ruffle_loader_overrides() {
  use_ruffle
  uninstall_webview2
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Fixed < <(flash_settings movie)
  local profile="$WORK/profile"
  rm -rf "$profile"
  WEBVIEW2_BROWSER_EXECUTABLE_FOLDER=$(winpath "$WEBVIEW2_FOLDER") \
    WEBVIEW2_USER_DATA_FOLDER=$(winpath "$profile") start_player
  wait_for_painted 3366CC
  webview2_log_has "environment kind 1 data $(winpath "$profile") arguments --autoplay-policy=no-user-gesture-required" ||
    fail "started $(grep '^environment' "$WEBVIEW2_LOG")"
  [ -d "$profile" ] || fail "the user data folder was not made"
  xdotool key x
  expect_player_exit
}

# The saver's hooks stop seeing input (as when Windows removes a hook that was slow to answer):
# the system's last input time tells, the hooks are set again, and the key counts.
test_ruffle_hooks_lost() {
  use_ruffle
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Hooks < <(flash_settings movie)
  FAKE_WEBVIEW2_BYPASS_HOOKS=1 start_player
  wait_for_webview2_log "hooks bypassed"
  xdotool key x
  expect_player_exit
}
