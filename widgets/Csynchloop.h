// Frame pacing: each Wait returns no sooner than a fixed period after the previous one returned.
#pragma once
#include <cstdint>

class CSynchLoop {
public:
  explicit CSynchLoop(unsigned ms);

  // Blocks until the period has passed since the previous return, then records this return.
  // The first call after construction returns at once.
  void Wait();

private:
  void WaitCounter();
  void WaitTicks();

  int64_t last;    // previous return; tick mode: tick count in the low word, high word all ones
  int64_t period;  // in performance-counter units (counter mode only)
  uint32_t ms;
  bool first = true;
};
