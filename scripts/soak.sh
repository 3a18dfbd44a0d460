#!/usr/bin/env bash
# The long soak: GAMES (default 400: a hundred a level) whole games with wrong moves under
# AddressSanitizer and UndefinedBehaviorSanitizer, the levels, masks and kinds of screen in turn,
# shared among JOBS (default 8) processes; any crash, leak, report, hang or wrong result fails it.
# BUILD_DIR (default build-asan) chooses the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
GAMES=${GAMES:-400}
JOBS=${JOBS:-8}
BUILD_DIR=${BUILD_DIR:-build-asan}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISKO_SANITIZE=ON -DBRISKO_BENCH=OFF
# The data generator runs during the build; its libraries' leaks are not under test.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$BUILD_DIR" -j"$(nproc)" --target test_games
supp=$PWD/tests/lsan.supp
[ -f "$supp" ] || supp=$PWD/tests/games/lsan.supp
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
logs=$(mktemp -d /tmp/brisko-soak-XXXXXX)
cd "$BUILD_DIR/bin"
start=$SECONDS
per=$(( (GAMES + JOBS - 1) / JOBS ))
pids=()
for (( j = 0; j < JOBS && j * per < GAMES; j++ )); do
  first=$(( j * per ))
  n=$(( GAMES - first < per ? GAMES - first : per ))
  BRISKO_SOAK_FIRST=$first BRISKO_SOAK_GAMES=$n ./test_games --gtest_filter=WholeGameTest.Soak \
    > "$logs/part-$j.log" 2>&1 &
  pids+=($!)
done
failed=0
for j in "${!pids[@]}"; do
  if ! wait "${pids[$j]}"; then
    failed=1
    echo "soak part $j failed; its log: $logs/part-$j.log"
    tail -n 40 "$logs/part-$j.log"
  fi
done
played=$(cat "$logs"/part-*.log | grep -c '^soak: game .*: ok,' || true)
echo "soak: $played of $GAMES games played through in $(( SECONDS - start )) s; logs in $logs"
[ "$failed" = 0 ] && [ "$played" = "$GAMES" ]
