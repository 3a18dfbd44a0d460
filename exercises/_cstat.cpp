/*
 * Keeps counters per try and a tick clock whose whole seconds go to the last try in the list.
 */
#include "exercises/_cstat.h"

#include "platform/win/clock.h"

CStat::CStat() : tries(1) {}

void CStat::Timing(bool start) {
  if (start) {
    if (!running) {
      startTick = GetTickCount();
      running = true;
    }
    return;
  }
  if (!running) return;
  // Unsigned difference: right across a wrap-around of the tick count.
  uint32_t elapsed = GetTickCount() - startTick;
  tries.back().seconds += int32_t(elapsed / 1000);
  running = false;
}

void CStat::NextTry(bool solved) {
  if (!solved) ++abandoned;
  // Stops the clock before the new try is added, so the time goes to the one ending.
  Timing(false);
  tries.emplace_back();
  Timing(true);
}

int32_t CStat::SumHints() const {
  int32_t sum = 0;
  for (const CStatWart& t : tries) sum += t.hints;
  return sum;
}
