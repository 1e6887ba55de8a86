#!/usr/bin/env bash
# flashsaver-register on a ~/.xscreensaver with other programs and comments: it adds one line
# to the programs and a desktop entry, adds nothing the second time, and --remove leaves the
# file byte for byte as it was.
source "$(dirname "$0")/lib.sh"

: "${REGISTER_BIN:?path of the built flashsaver-register}"

make_saver "Deep Sea" <<'SETTINGS'
[Flash]
C:\movies\deep.swf=1
SETTINGS
entries="$XDG_DATA_HOME/applications/screensavers"

printf '%s\n' \
  '# XScreenSaver Preferences File' \
  '! written by hand as well' \
  'mode:		one' \
  'selected:	1' \
  'programs:								      \' \
  '				maze --root				    \n\' \
  '- GL: 				superquadrics --root			    \n\' \
  '  "Qix (solid)" 	qix --root -solid -segments 100		    \n\' \
  '' \
  'lock:		False' >"$HOME/.xscreensaver"
cp "$HOME/.xscreensaver" "$WORK/original"

"$REGISTER_BIN" "$SAVER" >"$WORK/out.log" || fail "registering failed: $(cat "$WORK/out.log")"
# One line more, after the last program; every other line as it was.
diff "$WORK/original" "$HOME/.xscreensaver" >"$WORK/diff" && fail "nothing was added"
expected="8a9
>   \"Deep Sea\"  '$SAVER' --root \\n\\"
[ "$(cat "$WORK/diff")" = "$expected" ] || fail "unexpected change: $(cat "$WORK/diff")"
entry=$(ls "$entries"/flashsaver-Deep_Sea-*.desktop) || fail "no desktop entry in $entries"
grep -qx "Exec=\"$SAVER\" --root" "$entry" || fail "the desktop entry runs: $(grep Exec "$entry")"

cp "$HOME/.xscreensaver" "$WORK/registered"
cp "$entry" "$WORK/entry"
"$REGISTER_BIN" "$SAVER" >/dev/null || fail "registering again failed"
cmp -s "$WORK/registered" "$HOME/.xscreensaver" || fail "registering twice changed the file"
[ "$(ls "$entries" | wc -l)" -eq 1 ] && cmp -s "$WORK/entry" "$entry" ||
  fail "registering twice changed the desktop entries"

"$REGISTER_BIN" --remove "$SAVER" >/dev/null || fail "removing failed"
cmp "$WORK/original" "$HOME/.xscreensaver" || fail "removing left the file changed"
[ ! -e "$entry" ] || fail "the desktop entry is still there"

# Without a ~/.xscreensaver, registering makes one that holds only the saver, and removing it
# takes the file away again; a saver already deleted can still be removed.
rm "$HOME/.xscreensaver"
"$REGISTER_BIN" "$SAVER" >/dev/null || fail "registering without a file failed"
grep -q "^programs:" "$HOME/.xscreensaver" || fail "no programs in the new file"
rm "$SAVER" "$SAVER.002"
"$REGISTER_BIN" --remove "$SAVER" >/dev/null || fail "removing a deleted saver failed"
[ ! -e "$HOME/.xscreensaver" ] || fail "the file made for the saver is still there"

# A saver without its settings file is refused, and nothing is written.
ln -s "$SAVER_BIN" "$WORK/saver/Lonely"
if "$REGISTER_BIN" "$WORK/saver/Lonely" 2>"$WORK/err.log"; then fail "a saver without settings"; fi
grep -q "no settings file" "$WORK/err.log" || fail "no reason given: $(cat "$WORK/err.log")"
[ ! -e "$HOME/.xscreensaver" ] || fail "a refused saver wrote ~/.xscreensaver"
