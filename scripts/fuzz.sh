#!/usr/bin/env bash
# Deeper fuzzing, not run by CI: builds the fuzz targets with clang, libFuzzer, ASan and UBSan
# into build-fuzz/ and runs each target for the given time, two at a time, starting from its
# seeds and the inputs that once failed. A finding is saved in build-fuzz/findings/<target>/:
# mend it and keep the input in tests/fuzz/regressions/<target>/.
#   scripts/fuzz.sh [seconds per target] [target...]    (default: 600 s, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
scripts/setup.sh --fuzz
cmake -S . -B build-fuzz -DSAVER_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build-fuzz -j2

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(profile_document settings_roundtrip command_line swf_movie file_registry media_lists
    xscreensaver_programs)
fi

max_len=4096
# Fewer allocator checks than the defaults, for speed; every finding still ends the run.
export ASAN_OPTIONS=${ASAN_OPTIONS:-max_malloc_fill_size=0:quarantine_size_mb=16:malloc_context_size=8}

run() {
  local target=$1 corpus=build-fuzz/corpus/$1 findings=build-fuzz/findings/$1
  local seeds=build-fuzz/seeds/$1
  mkdir -p "$corpus" "$findings"
  # The seeds and the failed inputs that fit the length limit (a larger one is only replayed:
  # cut short, a bomb would slow every run that starts from it).
  rm -rf "$seeds" && mkdir -p "$seeds"
  find tests/fuzz/corpus/"$target" tests/fuzz/regressions/"$target" -type f \
    -size -$((max_len + 1))c -exec cp {} "$seeds"/ \; 2>/dev/null || true
  # The first folder gathers what the run learns; the committed seeds stay as they are.
  build-fuzz/tests/fuzz/"$target"_fuzz "$corpus" "$seeds" -max_len=$max_len \
    -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
    >build-fuzz/"$target".log 2>&1 || true
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' build-fuzz/"$target".log | tail -1)
  echo "$target: ${runs##* } runs, $(ls "$findings" | wc -l) findings (build-fuzz/$target.log)"
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge 2 ]; do wait -n; done
  run "$target" &
done
wait
