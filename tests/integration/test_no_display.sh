#!/usr/bin/env bash
# Without a display the saver says why and ends with a non-zero exit status, in every mode
# that shows a window.
source "$(dirname "$0")/lib.sh"

make_saver Blind <<'SETTINGS'
[Flash]
/nowhere/a.swf=1
SETTINGS
for mode in /s /c; do
  status=0
  DISPLAY= "$SAVER" "$mode" >"$WORK/out.log" 2>&1 || status=$?
  [ "$status" -eq 1 ] || fail "exit status $status without a display ($mode)"
  grep -q 'cannot open the X display' "$WORK/out.log" || fail "no reason given ($mode)"
done
