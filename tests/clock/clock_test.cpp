/*
 * Checks that a test can steer the layer's clock, tick count and performance counter, and puts
 * each setting back before the next test runs.
 */
#include <gtest/gtest.h>

#include "platform/win/clock.h"

namespace {

struct ScaleGuard {
  ~ScaleGuard() { platform::SetTimeScale(1.0); }
};

TEST(Clock, ScaledTimeRunsFasterWithoutJumpingBack) {
  ScaleGuard guard;
  double before = platform::NowMs();
  platform::SetTimeScale(50.0);
  double atSwitch = platform::NowMs();
  EXPECT_GE(atSwitch, before);
  Sleep(1000);  // 1000 ms of layer time, 20 ms real
  double after = platform::NowMs();
  EXPECT_GE(after - atSwitch, 1000.0);
  EXPECT_LT(after - atSwitch, 20000.0);  // unscaled would be 50000
  platform::SetTimeScale(1.0);
  EXPECT_GE(platform::NowMs(), after);
}

TEST(Clock, TickCountWrapsAroundWithOffset) {
  uint32_t t0 = GetTickCount();
  // Puts the tick count 5 below its largest value, so the sleep carries it past zero. For example,
  // a = 0xFFFFFFFA and b = 14 still differ by 20 in unsigned arithmetic.
  platform::SetTickCountOffset(0xFFFFFFFFu - t0 - 5);
  uint32_t a = GetTickCount();
  Sleep(20);
  uint32_t b = GetTickCount();
  platform::SetTickCountOffset(0);
  EXPECT_GE(static_cast<uint32_t>(b - a), 15u);  // unsigned difference survives the wrap
}

// While switched off, both calls must report failure, as on a machine without the counter.
TEST(Clock, PerformanceCounterCanBeSwitchedOff) {
  int64_t f = 0, c = 0;
  EXPECT_TRUE(QueryPerformanceFrequency(&f));
  EXPECT_GT(f, 0);
  EXPECT_TRUE(QueryPerformanceCounter(&c));
  platform::SetPerformanceCounterAvailable(false);
  EXPECT_FALSE(QueryPerformanceFrequency(&f));
  EXPECT_FALSE(QueryPerformanceCounter(&c));
  platform::SetPerformanceCounterAvailable(true);
}

}  // namespace
