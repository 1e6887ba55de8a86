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

# A saver in a folder with a colon, added to a list written on one line without a final line
# feed: the list is spread after its last program, registering again adds nothing, and
# --remove gives the file back byte for byte.
mkdir -p "$WORK/my:savers"
ln -s "$SAVER_BIN" "$WORK/my:savers/Tide"
printf '[Flash]\nC:\\tide.swf=1\n' >"$WORK/my:savers/Tide.002"
printf 'mode: one\nprograms: maze --root' >"$HOME/.xscreensaver"
cp "$HOME/.xscreensaver" "$WORK/original"
"$REGISTER_BIN" "$WORK/my:savers/Tide" >/dev/null || fail "registering a saver in my:savers failed"
printf -v expected 'mode: one\nprograms: maze --root \\n\\\n  "Tide"  %s --root' \
  "'$WORK/my:savers/Tide'"
[ "$(cat "$HOME/.xscreensaver")" = "$expected" ] ||
  fail "unexpected list: $(cat "$HOME/.xscreensaver")"
cp "$HOME/.xscreensaver" "$WORK/registered"
"$REGISTER_BIN" "$WORK/my:savers/Tide" >/dev/null || fail "registering again failed"
cmp -s "$WORK/registered" "$HOME/.xscreensaver" || fail "registering twice changed the file"
"$REGISTER_BIN" --remove "$WORK/my:savers/Tide" >/dev/null || fail "removing failed"
cmp "$WORK/original" "$HOME/.xscreensaver" || fail "removing left the file changed"

# A list whose last program has a name without its closing quote takes nothing: the command
# says why and gives the line to add by hand, and writes neither file.
printf 'programs: "Qix  qix --root\n' >"$HOME/.xscreensaver"
cp "$HOME/.xscreensaver" "$WORK/original"
ls "$entries" >"$WORK/entries-before"
if "$REGISTER_BIN" "$WORK/my:savers/Tide" 2>"$WORK/err.log"; then fail "an open name was edited"; fi
grep -q "without its closing quote" "$WORK/err.log" || fail "no reason given: $(cat "$WORK/err.log")"
grep -qF "  \"Tide\"  '$WORK/my:savers/Tide' --root \\n\\" "$WORK/err.log" ||
  fail "no line to add by hand: $(cat "$WORK/err.log")"
cmp -s "$WORK/original" "$HOME/.xscreensaver" || fail "a refused registration changed the file"
ls "$entries" | cmp -s - "$WORK/entries-before" || fail "a refused registration wrote an entry"

# A saver whose path is not UTF-8 is refused: a desktop entry cannot name it.
latin1=$(printf '%s/caf\351' "$WORK")
mkdir -p "$latin1"
ln -s "$SAVER_BIN" "$latin1/Tide"
cp "$WORK/my:savers/Tide.002" "$latin1/Tide.002"
if "$REGISTER_BIN" "$latin1/Tide" 2>"$WORK/err.log"; then fail "a path not UTF-8 was taken"; fi
grep -q "not UTF-8" "$WORK/err.log" || fail "no reason given: $(cat "$WORK/err.log")"
cmp -s "$WORK/original" "$HOME/.xscreensaver" || fail "a refused saver changed the file"
