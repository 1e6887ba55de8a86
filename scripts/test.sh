#!/usr/bin/env bash
# Sets everything up, builds, runs every test, and checks that the core builds for Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
# The core must stay free of POSIX and toolkit calls: build it with the Windows cross compiler.
cmake -S . -B build-mingw -DSAVER_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >/dev/null
cmake --build build-mingw -j"$(nproc)"
(cd build && ctest --output-on-failure -j"$(nproc)")
# Once more under AddressSanitizer and UndefinedBehaviorSanitizer: the unit tests that need no
# display, and every fuzz target over its seeds and the inputs that once failed.
cmake -S . -B build-sanitize -DSAVER_SANITIZE=ON -DSAVER_BUILD_PROGRAM=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-sanitize -j"$(nproc)"
(cd build-sanitize && ctest --output-on-failure -j"$(nproc)")
