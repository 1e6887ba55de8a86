#!/usr/bin/env bash
# What a web process gets from the saver: not the saver's whole environment (a token set when
# the saver starts stays out), and not a GStreamer registry a later run reads (what it could
# write, as a compromised web process would, is gone when the saver starts again).
source "$(dirname "$0")/lib.sh"

if ! bwrap --unshare-pid --unshare-uts --unshare-net --ro-bind / / --proc /proc --dev /dev true \
  2>/dev/null; then
  echo "bubblewrap cannot make its namespaces here"
  exit 77
fi

make_still_saver Inherit

# The variable of a web process's environment, or nothing.
web_variable() { tr '\0' '\n' <"/proc/$1/environ" | sed -n "s/^$2=//p"; }
first_web_process() {
  mapfile -t pages < <(saver_web_processes)
  [ "${#pages[@]}" -gt 0 ] && [ -n "$(web_variable "${pages[0]}" GST_REGISTRY)" ]
}
# Starts the saver and sets PAGE (its web process) and REGISTRY (that process's registry).
start_and_find_page() {
  start_saver /s
  wait_for_color FFFF00
  wait_until 30 first_web_process || fail "no web process with a GStreamer registry"
  PAGE=${pages[0]}
  REGISTRY=$(web_variable "$PAGE" GST_REGISTRY)
}
end_saver() {
  kill "$SAVER_PID"
  wait_until 20 saver_gone || fail "the saver did not end"
}

start_xvfb
SECRET_TOKEN=hunter2-token HOME_TOKEN=x start_and_find_page
environment=$(tr '\0' '\n' <"/proc/$PAGE/environ")
grep -q "^DISPLAY=$DISPLAY$" <<<"$environment" || fail "the web process has no DISPLAY"
grep -q "^XDG_RUNTIME_DIR=" <<<"$environment" || fail "the web process has no XDG_RUNTIME_DIR"
if grep -q "hunter2-token" <<<"$environment"; then
  fail "the web process inherited SECRET_TOKEN"
fi
if grep -q "^HOME_TOKEN=" <<<"$environment"; then fail "the web process inherited HOME_TOKEN"; fi

# Inside the sandbox the registry's folder is writable: plant something there, as a
# compromised web process could.
first_folder=$(dirname "$REGISTRY")
[ -w "/proc/$PAGE/root$first_folder" ] || fail "the web process cannot reach its registry's folder"
echo planted >"$first_folder/planted"
echo planted >>"$REGISTRY"
end_saver

start_and_find_page
second_folder=$(dirname "$REGISTRY")
[ "$second_folder" != "$first_folder" ] || fail "the second run's registry is the first run's"
[ ! -e "$second_folder/planted" ] || fail "the second run's registry folder holds what was planted"
if grep -q planted "$REGISTRY" 2>/dev/null; then fail "the second run read the planted registry"; fi
[ ! -e "$first_folder" ] || fail "the first run's registry folder was left behind"
# The registry the program keeps is out of the web process's sight.
kept=$XDG_CACHE_HOME/flashsaver/gstreamer-1.0/registry.bin
[ -s "$kept" ] || fail "the program keeps no registry"
[ ! -e "/proc/$PAGE/root$kept" ] || fail "the web process can see the kept registry"
end_saver
