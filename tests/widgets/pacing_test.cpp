// Frame pacing at the real time scale, on both the performance counter and the tick count.
#include <gtest/gtest.h>

#include <chrono>

#include "Csynchloop.h"
#include "platform/win/clock.h"

namespace {

class Pacing : public ::testing::Test {
protected:
  void SetUp() override { platform::SetTimeScale(1.0); }
  void TearDown() override {
    platform::SetPerformanceCounterAvailable(true);
    platform::SetTickCountOffset(0);
    platform::SetTimeScale(1.0);
  }
};

// Layer milliseconds taken by one Wait.
double Timed(CSynchLoop& loop) {
  double start = platform::NowMs();
  loop.Wait();
  return platform::NowMs() - start;
}

void BusyFor(double ms) {
  double end = platform::NowMs() + ms;
  while (platform::NowMs() < end) {
  }
}

TEST_F(Pacing, FirstWaitReturnsAtOnceAndTheNextAfterThePeriod) {
  for (bool counter : {true, false}) {
    platform::SetPerformanceCounterAvailable(counter);
    CSynchLoop loop(50);
    EXPECT_LT(Timed(loop), 2.0) << "counter " << counter;
    double t0 = platform::NowMs();
    loop.Wait();
    double gap = platform::NowMs() - t0;
    EXPECT_GE(gap, counter ? 49.99 : 49.0) << "counter " << counter;
    EXPECT_LT(gap, 70.0) << "counter " << counter;
  }
}

TEST_F(Pacing, ThePeriodCountsFromThePreviousReturn) {
  for (bool counter : {true, false}) {
    platform::SetPerformanceCounterAvailable(counter);
    CSynchLoop loop(50);
    loop.Wait();
    BusyFor(80);
    // Overran the period: no wait at all, and no time is made up afterwards.
    EXPECT_LT(Timed(loop), 3.0) << "counter " << counter;
    double returned = platform::NowMs();
    BusyFor(20);
    loop.Wait();
    // The next return comes one period after the previous one, however long the work took.
    double sinceReturn = platform::NowMs() - returned;
    EXPECT_GE(sinceReturn, counter ? 49.9 : 49.0) << "counter " << counter;
    EXPECT_LT(sinceReturn, 65.0) << "counter " << counter;
  }
}

TEST_F(Pacing, ShortPeriodsAreKeptToo) {
  for (unsigned ms : {1u, 2u, 3u, 10u}) {
    CSynchLoop loop(ms);
    loop.Wait();
    double start = platform::NowMs();
    for (int i = 0; i < 10; ++i) loop.Wait();
    double elapsed = platform::NowMs() - start;
    EXPECT_GE(elapsed, 10.0 * ms - 0.01) << ms;
    EXPECT_LT(elapsed, 10.0 * ms + 40.0) << ms;
  }
}

TEST_F(Pacing, AWrappedTickCountReturnsAtOnce) {
  platform::SetPerformanceCounterAvailable(false);
  CSynchLoop loop(200);
  platform::SetTickCountOffset(0x80000000u);
  loop.Wait();
  platform::SetTickCountOffset(0);  // the count now lies below the last return
  EXPECT_LT(Timed(loop), 5.0);
  // From there on the loop paces again.
  double t = Timed(loop);
  EXPECT_GE(t, 199.0);
  EXPECT_LT(t, 230.0);
}

TEST_F(Pacing, FollowsTheLayerTimeScale) {
  platform::SetTimeScale(10.0);
  CSynchLoop loop(100);
  loop.Wait();
  auto realStart = std::chrono::steady_clock::now();
  double t = Timed(loop);
  double realMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - realStart).count();
  EXPECT_GE(t, 99.99);
  EXPECT_LT(realMs, 50.0);
}

}  // namespace
