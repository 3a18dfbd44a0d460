#!/usr/bin/env bash
# Sets everything up, builds Brisko and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
BUILD_DIR=${BUILD_DIR:-build-run}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISKO_TESTS=OFF -DBRISKO_BENCH=OFF
cmake --build "$BUILD_DIR" -j"$(nproc)"
cd "$BUILD_DIR/bin"
if [ -x ./brisko ]; then
  exec ./brisko
else
  exec ./brisko-demo
fi
