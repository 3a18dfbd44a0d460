#!/usr/bin/env bash
# Sets everything up, builds Brisko and runs its tests headless.
# BUILD_DIR (default: build) chooses the build folder; extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" -LE xvfb "$@"
# The few tests that need a real X server run under Xvfb.
if ctest --test-dir "$BUILD_DIR" -N -L xvfb | grep -q 'Total Tests: [1-9]'; then
  xvfb-run -a -s "-screen 0 1024x768x24" \
    env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    ctest --test-dir "$BUILD_DIR" --output-on-failure -L xvfb "$@"
fi
