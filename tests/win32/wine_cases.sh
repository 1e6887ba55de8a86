# The Windows end-to-end cases, run by run_wine_tests.sh (each in a subshell of its own).
# shellcheck shell=bash

W=$SCREEN_W
H=$SCREEN_H

# A movie of one color filling the screen; the remaining arguments go to swfwrite.
color_movie() {
  local name=$1 color=$2
  shift 2
  make_movie "$WORK/$name.swf" --width "$W" --height "$H" --shapes 0 --bg "$color" \
    --backdrop "$color" "$@"
}

# The settings file of a saver playing the given movies (names under $WORK), with extra lines
# for [Set] from SET_LINES.
flash_settings() {
  printf '[Set]\n%s\n[Flash]\n' "${SET_LINES:-}"
  local movie
  for movie in "$@"; do printf '%s=1\n' "$(winpath "$WORK/$movie.swf")"; done
}

# Records the screen centre's colors, each change once, until COUNT colors other than black
# were seen; SEEN holds them in order.
watch_colors() {
  local count=$1 deadline=$((SECONDS + $2)) last="" color
  SEEN=()
  while [ ${#SEEN[@]} -lt "$count" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "saw only ${SEEN[*]:-nothing}"
    color=$(pixel $((W / 2)) $((H / 2)))
    if [ -n "$color" ] && [ "$color" != "$last" ] && [ "$color" != 000000 ]; then
      SEEN+=("$color")
      last=$color
    fi
    sleep 0.1
  done
}

test_unit_core() {
  "$WINE" "$MINGW_BUILD/tests/win32/core_tests.exe" --gtest_brief=1 >"$WORK/core.log" 2>&1 ||
    fail "core tests failed: $(grep -E 'FAILED|Failure' "$WORK/core.log" | head -20)"
  tail -n 3 "$WORK/core.log"
}

test_unit_ruffle() {
  "$WINE" "$MINGW_BUILD/tests/win32/ruffle_tests.exe" --gtest_brief=1 >"$WORK/ruffle.log" 2>&1 ||
    fail "Ruffle host tests failed: $(grep -E 'FAILED|Failure' "$WORK/ruffle.log" | head -20)"
}

test_unit_platform() {
  "$WINE" "$MINGW_BUILD/tests/win32/win32_tests.exe" --gtest_brief=1 >"$WORK/win32.log" 2>&1 ||
    fail "platform tests failed: $(cat "$WORK/win32.log")"
}

test_single_instance() {
  color_movie long 3366CC --fps 10 --frames 600
  make_scr Once < <(flash_settings long)
  start_player
  local first=$SAVER_PID
  start_scr /c
  wait_until 20 saver_gone || fail "the second copy did not end at once"
  wait "$SAVER_PID" || fail "the second copy ended with an error"
  probe wait "Flash Saver Setting - Screensaver Setting" 0 && fail "the second copy showed its dialog"
  SAVER_PID=$first
  saver_running || fail "the first copy ended"
  xdotool key x
  expect_exit 0
}

test_change_password_without_window() {
  make_scr Password < <(flash_settings)
  # Wine's MPR.DLL has the export, as a stub that shows nothing: the call is seen in its trace.
  WINEDEBUG=fixme+mpr start_scr /a 1234
  expect_exit 0
  grep -q "PwdChangePasswordA" "$WORK/saver.log" || fail "MPR.DLL was not asked: $(cat "$WORK/saver.log")"
  : >"$WORK/saver.log"
  WINEDEBUG=fixme+mpr start_scr /a abc
  expect_exit 0
  grep -q "PwdChangePasswordA" "$WORK/saver.log" && fail "a password change without a window"
  probe gone "Flash Saver Setting - Screensaver Setting" 0 || fail "a window showed"
}

test_playlist_order() {
  color_movie red FF0000 --fps 10 --frames 5
  color_movie green 00FF00 --fps 10 --frames 5
  color_movie blue 0000FF --fps 10 --frames 5
  make_scr Order < <(SET_LINES=$'FlashStopTime=1' flash_settings red green blue)
  start_player
  watch_colors 4 60
  [ "${SEEN[*]}" = "FF0000 00FF00 0000FF FF0000" ] || fail "played ${SEEN[*]}"
  # The control was set up once, as the settings say, before the first movie.
  head -n 9 "$FLASH_LOG" | grep -qx "put ScaleMode 0" || fail "no scale mode: $(cat "$FLASH_LOG")"
  flash_log_has "window WM_LBUTTONDOWN 0" || fail "the control was not clicked once"
  xdotool key x
  expect_exit 0
  flash_log_has released || fail "the control was not released"
}

test_playlist_shuffle() {
  color_movie red FF0000 --fps 10 --frames 3
  color_movie green 00FF00 --fps 10 --frames 3
  color_movie blue 0000FF --fps 10 --frames 3
  make_scr Shuffle < <(SET_LINES=$'FlashStopTime=0\nFlashRandom=1' flash_settings red green blue)
  start_player
  watch_colors 6 60
  xdotool key x
  expect_exit 0
  # Never the same movie twice in a row: every choice loads another movie.
  grep '^put Movie ' "$FLASH_LOG" | uniq -d | grep -q . && fail "a movie was chosen twice in a row"
  flash_log_has "call Rewind" && fail "a movie was started again"
  local color
  for color in FF0000 00FF00 0000FF; do
    [[ " ${SEEN[*]} " == *" $color "* ]] || fail "never showed $color: ${SEEN[*]}"
  done
}

test_stalled_movie() {
  color_movie stops FFFF00 --fps 10 --frames 5 --stop
  color_movie next 00FFFF --fps 10 --frames 600
  make_scr Stall < <(SET_LINES=$'FlashStopTime=1\nFlashDownloadTime=60' flash_settings stops next)
  start_player
  wait_for_color FFFF00
  wait_for_color 00FFFF
  saver_running || fail "the saver ended"
  xdotool key x
  expect_exit 0
}

test_load_limit() {
  printf 'not a movie' >"$WORK/broken.swf"
  color_movie good FF00FF --fps 10 --frames 600
  make_scr Load < <(SET_LINES=$'FlashDownloadTime=1' flash_settings broken good)
  start_player
  wait_for_log "put Movie $(winpath "$WORK/broken.swf")"
  wait_for_color FF00FF
  xdotool key x
  expect_exit 0
}

test_exit_key_not_mouse_move() {
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Keys < <(flash_settings movie)
  start_player
  wait_for_color 3366CC
  local i
  for i in $(seq 1 12); do xdotool mousemove $((20 * i)) $((15 * i)); done
  expect_running 3
  xdotool key x
  expect_exit 0
}

test_exit_click_never_reaches_movie() {
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Click < <(flash_settings movie)
  start_player
  wait_for_color 3366CC
  xdotool mousemove $((W / 2)) $((H / 2)) click 1
  expect_exit 0
  [ "$(grep -c 'window WM_LBUTTONDOWN' "$FLASH_LOG")" -eq 1 ] ||
    fail "the click reached the movie: $(cat "$FLASH_LOG")"
}

test_exit_mouse_move() {
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Move < <(SET_LINES=$'MouseMove=1' flash_settings movie)
  start_player
  wait_for_color 3366CC
  local i
  for i in $(seq 1 12); do xdotool mousemove $((20 * i + 5)) $((15 * i + 5)); done
  expect_exit 0
}

test_exit_escape_only() {
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Escape < <(SET_LINES=$'OnlyEscKeyExit=1\nMouseMove=1' flash_settings movie)
  start_player
  wait_for_color 3366CC
  xdotool key x
  xdotool mousemove $((W / 2)) $((H / 2)) click 1
  local i
  for i in $(seq 1 12); do xdotool mousemove $((20 * i)) $((15 * i)); done
  expect_running 3
  # The click went on to the movie.
  [ "$(grep -c 'window WM_LBUTTONDOWN' "$FLASH_LOG")" -eq 2 ] ||
    fail "the click did not reach the movie: $(cat "$FLASH_LOG")"
  xdotool key Escape
  expect_exit 0
}

test_closing_message() {
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Nag < <(SET_LINES='nagText=Thank you for watching$$Goodbye' flash_settings movie)
  start_player
  wait_for_color 3366CC
  xdotool key x
  wait_window Information
  local text
  text=$(probe text Information | tr -d '\r')
  [ "$text" = $'OK\nThank you for watching\nGoodbye' ] || fail "the message read: $text"
  # The player is hidden and its control released before the message shows.
  flash_log_has released || fail "the control was not released first"
  saver_running || fail "the saver did not wait for the message"
  probe press Information 1 || fail "no OK button"
  expect_exit 0
}

test_flash_not_registered() {
  color_movie movie 3366CC --fps 20 --frames 400
  make_scr Missing < <(flash_settings movie)
  unregister_flash
  start_scr /s
  wait_window Error
  register_flash
  probe text Error | grep -qx "Playing Flash failed, Please install Shockware Flash firstly." ||
    fail "the box read: $(probe text Error)"
  probe press Error 6 || fail "no Yes button"
  expect_exit 0
  wait_until 20 grep -qx "https://ruffle.rs/downloads" "$WORK/opened.txt" ||
    fail "the download page was not opened: $(cat "$WORK/opened.txt" 2>/dev/null)"
}

test_preview_in_parent() {
  make_scr Sunset < <(flash_settings)
  local report
  report=$(probe preview 160 120 "$(winpath "$SAVER")" | tr -d '\r')
  echo "$report"
  read -r kind style title left top right bottom <<<"$(head -n1 <<<"$report")"
  [ "$kind $style $title" = "child WS_CHILD OtherPreviewForm" ] || fail "preview window: $report"
  [ "$right $bottom" = "170 130" ] || fail "right and bottom at $right $bottom, not 170 130"
  [ "$left" -lt 0 ] && [ "$top" -lt 0 ] || fail "the frame lies inside the area: $left $top"
  grep -qx "ended 0" <<<"$report" || fail "the program did not end with its preview area"
}

test_preview_without_parent() {
  make_scr Sunset < <(flash_settings)
  start_scr /p notanumber
  wait_window OtherPreviewForm
  [ "$(probe rect OtherPreviewForm | tr -d '\r')" = "801 292 1318 684" ] ||
    fail "placed at $(probe rect OtherPreviewForm)"
  saver_running || fail "the preview ended by itself"
}

DIALOG_TITLE='Flash Saver Setting - Sunset Beach'
source "$SOURCE_DIR/tests/integration/settings_dialog.sh"

# Clicks the point x, y of a dialog whose client area starts at DIALOG_X, DIALOG_Y.
click_at() { xdotool mousemove $((DIALOG_X + $1)) $((DIALOG_Y + $2)) click 1; }

# The clicks the round trip makes: "Normalize", "Mute Sound", then OK.
round_trip_clicks() {
  click_at 332 169
  click_at 64 254
  click_at 301 317
}

scr_dialog_position() {
  wait_window "$DIALOG_TITLE"
  read -r DIALOG_X DIALOG_Y _ <<<"$(probe rect "$DIALOG_TITLE" | tr -d '\r')"
}

test_settings_round_trip_matches_linux() {
  : "${LINUX_SAVER:?the Linux program, to compare with}"
  prepared_settings >"$WORK/prepared.002"
  mkdir -p "$WORK/linux"
  cp "$WORK/prepared.002" "$WORK/linux/Sunset.002"
  ln -s "$LINUX_SAVER" "$WORK/linux/Sunset"
  "$WORK/linux/Sunset" /c >"$WORK/linux.log" 2>&1 &
  SAVER_PID=$!
  BACKGROUND_PIDS+=("$SAVER_PID")
  wait_until 30 dialog_shown || fail "no Linux dialog: $(cat "$WORK/linux.log")"
  read -r DIALOG_X DIALOG_Y < <(xwininfo -id "$DIALOG_ID" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
  round_trip_clicks
  expect_exit 0

  mkdir -p "$WORK/savers"
  cp "$SCR" "$WORK/savers/Sunset.scr"
  cp "$WORK/prepared.002" "$WORK/savers/Sunset.002"
  SAVER="$WORK/savers/Sunset.scr"
  start_scr /c
  scr_dialog_position
  round_trip_clicks
  expect_exit 0

  grep -q '^FlashRandom=0' "$WORK/savers/Sunset.002" || fail "Normalize was not clicked"
  grep -q '^FlashMute=0' "$WORK/savers/Sunset.002" || fail "Mute Sound was not clicked"
  cmp "$WORK/linux/Sunset.002" "$WORK/savers/Sunset.002" ||
    fail "the two programs wrote different files: $(diff "$WORK/linux/Sunset.002" "$WORK/savers/Sunset.002")"
}

test_settings_cancel_writes_nothing() {
  make_scr Sunset < <(prepared_settings)
  cp "$SAVER" "$WORK/before.scr"
  cp "$WORK/savers/Sunset.002" "$WORK/before.002"
  start_scr /c
  scr_dialog_position
  click_at 64 254
  click_at 385 317
  expect_exit 0
  cmp "$WORK/before.002" "$WORK/savers/Sunset.002" || fail "Cancel changed the settings file"
}

test_links_open_only_web_pages() {
  rm -f "$WORK/opened.txt" "$HELPERS/unsafe-ran.txt"
  # A link to a program: the dialog shows it and must not open it.
  make_scr Sunset < <(printf '[Set]\nScrName=Sunset Beach\nWebsite=file:///%s\n' "$(winpath "$HELPERS/unsafe.exe" | tr '\\' /)")
  start_scr /c
  scr_dialog_position
  click_at 410 69
  expect_running 2
  click_at 385 317
  expect_exit 0
  [ ! -e "$HELPERS/unsafe-ran.txt" ] || fail "the link started a program"
  [ ! -s "$WORK/opened.txt" ] || fail "the shell was asked to open $(cat "$WORK/opened.txt")"

  make_scr Sunset < <(printf '[Set]\nScrName=Sunset Beach\nWebsite=www.example.org\n')
  start_scr /c
  scr_dialog_position
  click_at 410 69
  wait_until 20 grep -qx "http://www.example.org" "$WORK/opened.txt" ||
    fail "the web link was not opened: $(cat "$WORK/opened.txt" 2>/dev/null)"
  click_at 385 317
  expect_exit 0
}

# The DLLs a .scr may import: the system's own, nothing of the compiler's runtime.
SYSTEM_DLLS="advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll
oleaut32.dll shell32.dll user32.dll uxtheme.dll winmm.dll"

# Checks one .scr: a GUI program importing only system DLLs, with its icon, skin, manifest and
# version resource.
check_scr() {
  local scr=$1 tools=$2 dll
  [ -f "$scr" ] || fail "no $scr"
  "$tools-objdump" -p "$scr" >"$WORK/headers.txt"
  grep -q "Subsystem.*Windows GUI" "$WORK/headers.txt" || fail "$scr is no GUI program"
  for dll in $(sed -n 's/.*DLL Name: //p' "$WORK/headers.txt" | tr 'A-Z' 'a-z'); do
    [[ " $(echo $SYSTEM_DLLS) " == *" $dll "* ]] || fail "$scr imports $dll"
  done
  "$tools-windres" -i "$scr" -O rc >"$WORK/resources.rc" 2>/dev/null || fail "no resources"
  grep -q 'VALUE "FileDescription", "Flash Screen Saver"' "$WORK/resources.rc" ||
    fail "no version resource with the saver's description"
  local kind
  for kind in RT_BITMAP RT_GROUP_ICON RT_MANIFEST; do
    grep -q "$kind" "$WORK/resources.rc" || fail "no $kind resource"
  done
  echo "$(basename "$(dirname "$scr")"): $(stat -c %s "$scr") bytes, imports" \
    "$(sed -n 's/.*DLL Name: //p' "$WORK/headers.txt" | tr '\n' ' ')"
}

test_scr_64_imports_only_system_dlls() {
  check_scr "$SCR" x86_64-w64-mingw32
}

# Built and checked here, but this machine cannot run 32-bit code.
test_scr_32_imports_only_system_dlls() {
  : "${MINGW32_BUILD:?the 32-bit mingw-w64 build folder}"
  check_scr "$MINGW32_BUILD/src/platform/win32/flashsaver.scr" i686-w64-mingw32
}
