#!/usr/bin/env bash
# The bad-data sweep: every file of the data set missing in turn, then cut to half its size, a
# game at each level each time, headless on the test clock; any crash, hang, end of the program
# or message other than the missing-data ones fails it. The files are shared among JOBS
# (default: the processor count) processes; BUILD_DIR (default build) chooses the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target test_games
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
logs=$(mktemp -d /tmp/brisko-bad-data-XXXXXX)
cd "$BUILD_DIR/bin"
start=$SECONDS
pids=()
for (( j = 0; j < JOBS; j++ )); do
  BRISKO_SWEEP_PART=$j BRISKO_SWEEP_PARTS=$JOBS ./test_games --gtest_filter=BadDataTest.Sweep \
    > "$logs/part-$j.log" 2>&1 &
  pids+=($!)
done
failed=0
for j in "${!pids[@]}"; do
  if ! wait "${pids[$j]}"; then
    failed=1
    echo "bad-data part $j failed; its log: $logs/part-$j.log"
    grep -v ': ok$' "$logs/part-$j.log" | grep -v ' \.\.\.$' | tail -n 20
  fi
done
games=$(cat "$logs"/part-*.log | grep -c '^sweep: .*: ok$' || true)
echo "bad-data: $games games played through in $(( SECONDS - start )) s; logs in $logs"
[ "$failed" = 0 ]
