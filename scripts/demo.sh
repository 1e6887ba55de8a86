#!/usr/bin/env bash
# Sets up, builds and starts the saver on its built-in sample movies.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ ! -x build/src/platform/linux/flashsaver ]; then
  echo "demo: the Linux windows are not built yet; only the core and its tests exist."
  exit 0
fi
