#!/usr/bin/env bash
# Cross-builds the Windows screen saver with mingw-w64 and puts both programs in out/windows/:
# flashsaver32.scr (32-bit) and flashsaver64.scr (64-bit). build-mingw64 also holds the tests
# that run under Wine; the 32-bit build is the program alone.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-mingw64 -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake "$@" >/dev/null
cmake --build build-mingw64 -j"$(nproc)"
cmake -S . -B build-mingw32 -DCMAKE_BUILD_TYPE=Release -DSAVER_BUILD_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake "$@" >/dev/null
cmake --build build-mingw32 -j"$(nproc)"
mkdir -p out/windows
cp build-mingw32/src/platform/win32/flashsaver.scr out/windows/flashsaver32.scr
cp build-mingw64/src/platform/win32/flashsaver.scr out/windows/flashsaver64.scr
