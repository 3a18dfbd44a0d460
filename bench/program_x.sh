#!/usr/bin/env bash
# Whole-program benchmark on an X server (its own Xvfb at 1024x768, SDL's dummy sound driver):
# for the help page, the menu and a game board, the time to the first frame, the processor time
# used over 10 s of waiting (while the menu tune plays and after it has ended), and the memory.
# Processor time is the whole program's: every thread, and the child processes it ran.
#   bash bench/program_x.sh [build-dir] [--detail]   (a build with the tests, for the test hook)
# --detail also lists the largest mappings (by resident size) on the menu and on the board.
# Takes about three minutes: the tune lasts some 42 s and is waited out twice.
set -euo pipefail
BUILD=build DETAIL=0
for a in "$@"; do
  case $a in
    --detail) DETAIL=1 ;;
    *) BUILD=$a ;;
  esac
done
BIN=$(cd "$BUILD/bin" && pwd)
HOOK=$BIN/libbrisko_test_hook.so
[ -x "$BIN/brisko" ] && [ -f "$HOOK" ] || { echo "needs $BUILD/bin/brisko and the test hook" >&2; exit 1; }
if [ -z "${BRISKO_BENCH_ON_X:-}" ]; then
  for tool in xvfb-run xdotool; do command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 1; }; done
  BRISKO_BENCH_ON_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$BUILD" \
    $([ $DETAIL = 1 ] && echo --detail)
fi

RUNTIME=$(mktemp -d)
PID=
cleanup() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null && wait "$PID" 2>/dev/null
  rm -rf "$RUNTIME"
}
trap cleanup EXIT
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$RUNTIME
TICK=$(getconf CLK_TCK)
TUNE_S=46  # the menu tune and its last notes' decay are over by then
cd "$BIN"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

start() {
  ./brisko &
  PID=$!
  T0=$(now_ms)
}

stop() {
  kill "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
  PID=
}

# Sleeps until $1 ms after the start of the current run.
until_ms() {
  local left=$(( $1 - ($(now_ms) - T0) ))
  [ $left -gt 0 ] && sleep "$(awk -v ms=$left 'BEGIN { printf "%.3f", ms / 1000 }')"
  return 0
}

# tid name user+system ticks voluntary-switches, one line per thread, and one for the child
# processes that have ended (their processor time counts as the program's)
threads() {
  {
    for t in /proc/$PID/task/*; do
      echo "$(basename "$t") $(tr ' ' '_' < "$t/comm") $(awk '{print $14 + $15}' "$t/stat" 2>/dev/null || echo 0)" \
        "$(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null || echo 0)"
    done
    echo "0 (children) $(awk '{print $16 + $17}' "/proc/$PID/stat") 0"
  } | sort
}

memory() {
  awk '/^Rss:/ {rss = $2} /^Pss:/ {pss = $2} END {printf "RSS %.1f MiB, PSS %.1f MiB", rss / 1024, pss / 1024}' \
    "/proc/$PID/smaps_rollup"
}

# The largest mappings, summed by file (anonymous memory as [anon]).
mappings() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anon]" }
       /^Rss:/ { rss[name] += $2 }
       END { for (n in rss) if (rss[n] >= 256) printf "%8.1f MiB  %s\n", rss[n] / 1024, n }' \
    "/proc/$PID/smaps" | sort -rn | head -15 | sed 's/^/      /'
}

# Processor time of every thread over $2 seconds of waiting, then the memory; $1 names the screen.
measure() {
  local before after
  before=$(threads)
  sleep "$2"
  after=$(threads)
  join <(echo "$before") <(echo "$after") | awk -v tick="$TICK" -v secs="$2" -v what="$1" -v mem="$(memory)" '
    { ms = ($6 - $3) * 1000 / tick; wakes = $7 - $4; total += ms; allwakes += wakes
      if (ms > 0 || wakes > secs) detail = detail sprintf("      %-16s %6.0f ms %7d wake-ups\n", $2, ms, wakes) }
    END { printf "  %-26s %6.0f ms in %d s = %5.2f %% of a core, %6d wake-ups; %s\n%s",
                 what, total, secs, total / secs / 10, allwakes, mem, detail }'
}

echo "== time to the first frame (5 runs each)"
help=() menu=() board=()
for _ in 1 2 3 4 5; do
  s=$(date +%s%N)
  LD_PRELOAD=$HOOK BRISKO_TEST_EXIT_ON_HELP=1 ./brisko
  help+=($(( ($(date +%s%N) - s) / 1000000 )))
  trace=$RUNTIME/frames.trace
  rm -f "$trace"
  LD_PRELOAD=$HOOK BRISKO_TEST_FRAMES=1 BRISKO_TEST_ESC_AFTER=500 \
    BRISKO_TEST_ENTER_ON=TfmMain BRISKO_TEST_TRACE=$trace ./brisko &
  PID=$!
  for _ in $(seq 200); do grep -q "^[0-9]* frame CGra " "$trace" 2>/dev/null && break; sleep 0.05; done
  stop
  menu+=($(awk '$2 == "frame" && $3 == "TfmMain" {print $4; exit}' "$trace"))
  board+=($(awk '$2 == "frame" && $3 == "CGra" {print $4; exit}' "$trace"))
done
stats() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {printf "median %.0f ms, best %.0f ms, worst %.0f ms", v[int((NR + 1) / 2)], v[1], v[NR]}'; }
echo "  help page from the start:  $(stats "${help[@]}")"
echo "  menu after Esc:            $(stats "${menu[@]}")"
echo "  game board after Enter:    $(stats "${board[@]}")"

echo "== processor time and memory while waiting (10 s each)"
start
until_ms 2300
threads | awk -v tick="$TICK" -v mem="$(memory)" '
  { ms = $3 * 1000 / tick; total += ms; if (ms > 0) detail = detail sprintf("      %-16s %6.0f ms\n", $2, ms) }
  END { printf "  %-26s %6.0f ms in the first 2.3 s; %s\n%s", "start-up", total, mem, detail }'
until_ms 2500
measure "help page, tune playing" 10
xdotool key Escape
until_ms 15000
measure "menu, tune playing" 10
until_ms $((TUNE_S * 1000))
measure "menu, tune ended" 10
[ $DETAIL = 1 ] && mappings
xdotool key Return
until_ms $((TUNE_S * 1000 + 16000))  # the fade-in and the spoken instruction are over
measure "game board" 10
[ $DETAIL = 1 ] && mappings
xdotool key Escape
until_ms $((TUNE_S * 1000 + 29000))
measure "results" 10
stop

start
until_ms $((TUNE_S * 1000))
measure "help page, tune ended" 10
stop
