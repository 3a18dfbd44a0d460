#!/usr/bin/env bash
# Whole-program benchmark of the start: the time from starting brisko to the first frame of its
# help page, and the processor time it uses while it waits on the main menu.
#   bash bench/startup.sh [build-dir]      (a build with the tests, for the test hook)
# Headless (SDL's dummy drivers). Uses hyperfine when it is installed, else a plain loop.
set -euo pipefail
BUILD=${1:-build}
BIN=$(cd "$BUILD/bin" && pwd)
HOOK=$BIN/libbrisko_test_hook.so
[ -x "$BIN/brisko" ] && [ -f "$HOOK" ] || { echo "needs $BUILD/bin/brisko and the test hook" >&2; exit 1; }
RUNTIME=$(mktemp -d)
trap 'rm -rf "$RUNTIME"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$RUNTIME BRISKO_TEST_SCREEN=1024x768
cd "$BIN"

echo "== start to the first frame of the help page (the process ends at that frame)"
if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 3 --runs 30 "env LD_PRELOAD=$HOOK BRISKO_TEST_EXIT_ON_HELP=1 ./brisko"
else
  runs=30 total=0 best=999999
  for _ in 1 2 3; do LD_PRELOAD=$HOOK BRISKO_TEST_EXIT_ON_HELP=1 ./brisko; done
  for _ in $(seq $runs); do
    s=$(date +%s%N)
    LD_PRELOAD=$HOOK BRISKO_TEST_EXIT_ON_HELP=1 ./brisko
    ms=$(( ($(date +%s%N) - s) / 1000000 ))
    total=$((total + ms)); [ $ms -lt $best ] && best=$ms
  done
  echo "mean $((total / runs)) ms, best $best ms over $runs runs"
fi

echo "== processor time while waiting on the menu (5 s, after the help page is left)"
TICK=$(getconf CLK_TCK)
LD_PRELOAD=$HOOK BRISKO_TEST_ESC_AFTER=2500 BRISKO_TEST_ESC_COUNT=1 ./brisko &
PID=$!
sleep 4
threads() {
  for t in /proc/$PID/task/*; do echo "$(basename "$t") $(tr ' ' '_' < "$t/comm") $(awk '{print $14 + $15}' "$t/stat")"; done | sort
}
before=$(threads)
sleep 5
after=$(threads)
kill "$PID"; wait "$PID" 2>/dev/null || true
join <(echo "$before") <(echo "$after") | awk -v tick="$TICK" -v pid="$PID" '
  { ms = ($5 - $3) * 1000 / tick; total += ms; if (ms > 0) printf "  thread %-16s %6.0f ms\n", $2, ms }
  $1 == pid { main = ms }
  END { printf "  main thread %.0f ms, whole process %.0f ms in 5 s\n", main, total }'
