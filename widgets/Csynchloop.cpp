#include "Csynchloop.h"

#include "platform/win/clock.h"

namespace {
constexpr uint64_t kTickModeMark = 0xFFFFFFFF00000000ULL;

bool TickMode(int64_t last) {
  return (static_cast<uint64_t>(last) & kTickModeMark) == kTickModeMark;
}
}  // namespace

CSynchLoop::CSynchLoop(unsigned ms) : last(0), period(0), ms(ms) {
  int64_t frequency = 0;
  if (QueryPerformanceFrequency(&frequency) && frequency > 0) {
    period = frequency * static_cast<int64_t>(ms) / 1000;
    last = 0;
  } else {
    last = static_cast<int64_t>(kTickModeMark);
  }
}

void CSynchLoop::Wait() {
  if (TickMode(last))
    WaitTicks();
  else
    WaitCounter();
}

void CSynchLoop::WaitCounter() {
  int64_t now = 0;
  QueryPerformanceCounter(&now);
  if (first) {
    // Nothing has returned yet, so there is nothing to wait for.
    first = false;
    last = now;
    return;
  }
  int64_t previous = now;
  if (ms > 2) {
    // Nap while one more nap of the last nap's length cannot pass the deadline.
    while (last + period > now + (now - previous)) {
      previous = now;
      Sleep(1);
      QueryPerformanceCounter(&now);
    }
  }
  while (last + period > now) QueryPerformanceCounter(&now);
  last = now;
}

void CSynchLoop::WaitTicks() {
  uint32_t now = GetTickCount();
  uint32_t lastTick = static_cast<uint32_t>(static_cast<uint64_t>(last) & 0xFFFFFFFFULL);
  if (first) {
    first = false;
  } else if (now >= lastTick) {  // a wrapped tick count returns at once
    while (static_cast<uint32_t>(lastTick + ms) > now) {
      Sleep(1);
      now = GetTickCount();
    }
  }
  last = static_cast<int64_t>(kTickModeMark | now);
}
