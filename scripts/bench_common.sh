# Shared by the end-to-end scripts (measure.sh, soak.sh): a private work folder and home, a
# private Xvfb, and the figures of a process and everything below it. Sourced, not run.

# A fresh work folder with its own runtime folder and home; whatever is added to pids is ended
# and the folder removed when the script ends.
bench_work_dir() {
  work=$(mktemp -d)
  export XDG_RUNTIME_DIR=$work/run HOME=$work/home
  unset XDG_CACHE_HOME XDG_CONFIG_HOME XDG_DATA_HOME
  mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  pids=()
  trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
}

# Xvfb at 1280x720 on a free display, as DISPLAY; its process is $xvfb. -noreset: the server
# must not reset when the readiness check disconnects, just as the program connects.
start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do grep -q '[0-9]' "$work/display" && break; sleep 0.1; done
  export DISPLAY=:$(tr -dc '0-9' <"$work/display")
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# Every process below the given one, itself included.
tree() {
  local all list=" $1 " grew=1
  all=$(ps -e -o pid=,ppid=)
  while [ "$grew" -eq 1 ]; do
    grew=0
    while read -r pid ppid; do
      if [[ "$list" == *" $ppid "* && "$list" != *" $pid "* ]]; then list+="$pid "; grew=1; fi
    done <<<"$all"
  done
  echo $list
}

# A memory figure of /proc/PID/smaps_rollup (Pss, Pss_Anon, ...) in MB, summed over the tree.
# Pss_Anon is the program's own memory; Pss also holds its share of the libraries, which falls
# when other programs on the machine map the same ones.
memory_mb() {
  local total=0 pid kb
  for pid in $(tree "$1"); do
    kb=$(awk -v f="$2:" '$1 == f {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null) || kb=0
    total=$((total + ${kb:-0}))
  done
  echo $((total / 1024))
}

# Ends the given process with everything below it, waits until they have gone (they may still
# be writing), then ends the Xvfb.
end_run() {
  local left
  left=$(tree "$1")
  kill $left 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 $left 2>/dev/null || break
    sleep 0.1
  done
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null || true
}
