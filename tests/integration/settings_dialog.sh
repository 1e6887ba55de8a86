# Shared by the settings dialog tests: a prepared settings file, the dialog started on it,
# clicks in dialog coordinates, and the check of what OK wrote.
# shellcheck shell=bash

DIALOG_TITLE='Flash Saver Setting - Sunset Beach'

# A builder's file: a comment, keys this program only reads or does not know, list
# sections, and only a few of the keys that a save writes.
prepared_settings() {
  cat <<'SETTINGS'
; written by the builder
[Set]
ScrName=Sunset Beach
Author=Jane Author
Website=www.example.org
homepage=http://builder.example/
ImageInterval=7
MouseMove=2
FlashRandom=1
FlashSize=2
FlashQuality=3
FlashColor=255
FlashDownloadTime=45
FlashMute=1
Back_Image_Path=/srv/saver/background/
[Flash]
http://movies.example/a.swf=1
[Transitions]
45=0
[Extra]
Anything = kept as it is
SETTINGS
}

# The 79 keys a save writes, in their order, each with the value the dialog shows for the
# prepared file (or the value the file held, or the default).
saved_keys() {
  cat <<'KEYS'
Set StetchImage 0
Set RandomImage 1
Set AllowReverseTransition 0
Set ClearOldImage 0
Set PlayMusic 1
Set RandomMusic 0
Set LoopMusic 1
Set ImageInterval 7
Set BackgroundColor 0
Set EffectSpeed 3
Set PicturePath
Set MusicPath
Caption ForceHide 0
Caption Position 0
Caption X 10
Caption Y 10
Caption IncludeFilename 1
Caption Filepath 0
Caption FileExt 0
Caption IncludeAdditionalText 1
Caption AddtionalText
Caption FontName MS Sans Serif
Caption FontSize 9
Caption FontColor 16777215
Caption FontBold 0
Caption FontItalic 0
Caption FontUnderline 0
Caption FontStrikeout 0
Set MouseMove 1
Set MousePress 1
Set KeyboardPress 1
Set ShowCursor 0
Set OnlyEscKeyExit 0
Set FlashRandom 1
Set FlashMute 1
Set FlashSize 2
Set FlashQuality 3
Set FlashColor 255
Set FlashStopTime 10
Set FlashDownloadTime 45
Set VideoRandom 0
Set VideoMute 0
Set VideoSize 0
Set VideoDownloadTime 20
Set VideoShowStatus 1
Set VideoPreview 0
Set FlashPreview 1
Set WebRandom 1
Set WebImage 1
Set WebSound 1
Set WebVideo 1
Set WebScript 1
Set WebActiveX 1
Set WebOffline 0
Set WebHideScrollBar 1
Set WebFlatBorder 1
Set WebStopPopup 1
Set WebInterval 10
Set WebShowStatus 1
Set RandomPosition 0
Set ScrName Sunset Beach
Set BuildName
Set BuildAuthor
Set BuildWebsite
Set BuildEmail
Set nagText
Set IconFile
Set ImageEncrypt 0
Set HideTavolyText 0
Set Build_NotCreateIcons 0
Set Build_DisableSetupPrompt 0
Set Build_AddPassword 0
Set Build_AddNagWindow 0
Set NoUserSetting 0
Set Back_Mode_UseColor 1
Set Back_Image_UseTiled 1
Set Back_Image_Filename
Set Back_Image_Path /srv/saver/background/
Set MediaPlayerMp3 0
KEYS
}

# Starts the saver in configure mode on the prepared file and waits for its dialog;
# DIALOG_X and DIALOG_Y are the dialog's place on the screen.
start_dialog() {
  make_saver Sunset < <(prepared_settings)
  cp "$SAVER.002" "$WORK/original.002"
  start_saver "$@"
  wait_until 30 dialog_shown || fail "no settings dialog appeared: $(cat "$WORK/saver.log")"
  local geometry
  geometry=$(xwininfo -id "$DIALOG_ID" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  read -r DIALOG_X DIALOG_Y DIALOG_W DIALOG_H <<<"$geometry"
  # The pointer rests on the skin, so that key presses reach the dialog without a window
  # manager.
  xdotool mousemove $((DIALOG_X + 5)) $((DIALOG_Y + 200))
}

dialog_shown() {
  DIALOG_ID=$(xdotool search --onlyvisible --name "^$DIALOG_TITLE\$" 2>/dev/null | head -n1)
  [ -n "$DIALOG_ID" ]
}

# Clicks the point x, y of the dialog's client area.
click_dialog() {
  xdotool mousemove $((DIALOG_X + $1)) $((DIALOG_Y + $2)) click 1
}

# The color of the point x, y of the dialog.
dialog_pixel() { pixel $((DIALOG_X + $1)) $((DIALOG_Y + $2)); }

# The settings file as "section<TAB>key<TAB>value<TAB>line" rows in file order; lines that
# hold no key have "-" as section.
profile_lines() {
  awk '
    { sub(/\r$/, ""); line = $0 }
    /^[ \t]*\[/ { s = $0; sub(/^[ \t]*\[/, "", s); sub(/\].*$/, "", s); section = s
                  print "-\t\t\t" line; next }
    index($0, "=") > 0 && $0 !~ /^[ \t]*;/ {
      key = substr($0, 1, index($0, "=") - 1); value = substr($0, index($0, "=") + 1)
      gsub(/^[ \t]+|[ \t]+$/, "", key); gsub(/^[ \t]+|[ \t]+$/, "", value)
      print section "\t" key "\t" value "\t" line; next
    }
    { print "-\t\t\t" line }' "$1"
}

# Checks that the file holds each of the 79 keys with the value given (changes as
# "key=value" arguments): a key the original held on its own line, the others added at the
# end of their section in the saved order; and that every other line of the original file is
# still there, unchanged and in its order.
check_saved_file() {
  local expected="$WORK/expected" actual="$WORK/actual" change section lost
  saved_keys | awk '{ s = $1; k = $2; $1 = ""; $2 = ""; sub(/^ +/, ""); print s "\t" k "\t" $0 }' \
    >"$expected"
  for change in "$@"; do
    awk -F'\t' -v k="${change%%=*}" -v v="${change#*=}" 'BEGIN { OFS = "\t" } $2 == k { $3 = v } 1' \
      "$expected" >"$expected.new"
    mv "$expected.new" "$expected"
  done
  profile_lines "$SAVER.002" >"$actual"
  profile_lines "$WORK/original.002" >"$WORK/original.rows"
  for section in Set Caption; do
    # Keys the file held keep their lines; the others follow at the end of their section,
    # in the saved order.
    awk -F'\t' -v s="$section" 'NR == FNR { if ($1 == s) value[$2] = $3; next }
      tolower($1) == tolower(s) && ($2 in value) { print s "\t" $2 "\t" value[$2] }' \
      "$expected" "$WORK/original.rows" >"$WORK/want.$section"
    awk -F'\t' -v s="$section" 'NR == FNR { if (tolower($1) == tolower(s)) had[$2] = 1; next }
      $1 == s && !($2 in had)' "$WORK/original.rows" "$expected" >>"$WORK/want.$section"
    awk -F'\t' -v s="$section" 'NR == FNR { if ($1 == s) want[$2] = 1; next }
      tolower($1) == tolower(s) && ($2 in want) { print s "\t" $2 "\t" $3 }' \
      "$expected" "$actual" >"$WORK/got.$section"
    diff -u "$WORK/want.$section" "$WORK/got.$section" >&2 ||
      fail "the saved keys of [$section] are not the shown values in their order (diff above)"
  done
  # The original's other lines, as they were, in the same order.
  awk -F'\t' 'NR == FNR { saved[tolower($1) "\t" $2] = 1; next }
      !((tolower($1) "\t" $2) in saved) { print $4 }' "$expected" "$WORK/original.rows" \
    >"$WORK/kept.want"
  tr -d '\r' <"$SAVER.002" | grep -Fx -f "$WORK/kept.want" >"$WORK/kept.got" || true
  lost=$(diff "$WORK/kept.want" "$WORK/kept.got" || true)
  [ -z "$lost" ] || fail "lines of the original file were changed, lost or moved: $lost"
}
