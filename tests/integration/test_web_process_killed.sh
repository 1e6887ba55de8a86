#!/usr/bin/env bash
# The web process that plays the movies can die any number of times in a run (crashes, the
# out-of-memory killer): the page comes back and movies play on. Deaths in a row with no frame
# shown in between wait for the next movie change.
source "$(dirname "$0")/lib.sh"
# The start-up timeline tells when a fresh page is ready.
export FLASHSAVER_TRACE=1

for movie in red:FF0000 green:00FF00; do
  make_movie "$WORK/${movie%%:*}.swf" --width "$SCREEN_W" --height "$SCREEN_H" --fps 10 \
    --frames 10 --shapes 0 --bg "${movie#*:}" --backdrop "${movie#*:}"
done
make_saver Killed <<SETTINGS
[Set]
FlashStopTime=1
FlashDownloadTime=15
[Flash]
$WORK/red.swf=1
$WORK/green.swf=1
SETTINGS

a_movie_shows() {
  local color
  color=$(pixel $((SCREEN_W / 2)) $((SCREEN_H / 2)))
  color_near "$color" FF0000 || color_near "$color" 00FF00
}

killed=()
# Kills the saver's web processes, once one is there that was not killed before. (WebKit ends
# the whole program when a sandboxed web process dies before it has said who it is, so a fresh
# one is killed only once its page is ready.)
kill_web_processes() {
  local pages=() pid fresh=0
  mapfile -t pages < <(saver_web_processes)
  for pid in "${pages[@]}"; do [[ " ${killed[*]} " == *" $pid "* ]] || fresh=1; done
  [ "$fresh" -eq 1 ] || return 1
  kill -KILL "${pages[@]}" 2>/dev/null || true
  killed+=("${pages[@]}")
}

pages_ready() { grep -c ' page ready$' "$WORK/saver.log" || true; }
more_pages_ready() { [ "$(pages_ready)" -gt "$1" ]; }

start_xvfb
start_saver /s
for round in 1 2 3 4 5; do
  # The killed process's picture may linger a moment on the display: a movie counts once the
  # fresh page is ready.
  wait_until 60 more_pages_ready $((round - 1)) || fail "no fresh page before death $round"
  wait_until 60 a_movie_shows || fail "no movie shows before death $round"
  kill_web_processes || fail "no web process to kill in round $round"
  wait_until 20 processes_gone "${killed[@]}" || fail "killed web processes live on"
  echo "web process killed $round times"
done
# The next kill takes the first process not killed yet: wait until it has a ready page, as a
# process killed in its first moments ends the saver.
wait_until 60 more_pages_ready 5 || fail "no fresh page after five deaths"
wait_until 60 a_movie_shows || fail "no movie shows after five deaths"

# Four deaths as soon as a fresh page is ready, before it shows anything.
for death in 1 2 3 4; do
  ready=$(pages_ready)
  [ "$death" -eq 1 ] || wait_until 60 more_pages_ready "$ready" ||
    fail "no fresh page for death $death in a row"
  wait_until 30 kill_web_processes || fail "no fresh web process for death $death in a row"
done
# The page comes back at the next movie change.
wait_until 60 more_pages_ready "$(pages_ready)" || fail "no page after four deaths in a row"
wait_until 60 a_movie_shows || fail "no movie shows after four deaths in a row"
saver_running || fail "the saver ended"
