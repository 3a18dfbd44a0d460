// Frame pacing on both the performance counter and the tick count, on the test clock (periods
// come out exact whatever the machine's load), and its time scale in real time.
#include <gtest/gtest.h>

#include <chrono>

#include "Csynchloop.h"
#include "platform/win/clock.h"

namespace {

class Pacing : public ::testing::Test {
protected:
  void SetUp() override {
    platform::SetTimeScale(1.0);
    platform::SetManualClock(true);
  }
  void TearDown() override {
    platform::SetManualClock(false);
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

// Work that takes `ms` of layer time.
void BusyFor(double ms) { platform::AdvanceClockTo(platform::NowMs() + ms); }

TEST_F(Pacing, FirstWaitReturnsAtOnceAndTheNextAfterThePeriod) {
  for (bool counter : {true, false}) {
    platform::SetPerformanceCounterAvailable(counter);
    CSynchLoop loop(50);
    double t0 = platform::NowMs();  // before the first return, from which the period counts
    EXPECT_LT(Timed(loop), 2.0) << "counter " << counter;
    loop.Wait();
    double gap = platform::NowMs() - t0;
    EXPECT_GE(gap, counter ? 49.99 : 49.0) << "counter " << counter;
    EXPECT_LT(gap, 51.0) << "counter " << counter;  // a millisecond's nap more would be 51
  }
}

TEST_F(Pacing, ThePeriodCountsFromThePreviousReturn) {
  for (bool counter : {true, false}) {
    platform::SetPerformanceCounterAvailable(counter);
    CSynchLoop loop(50);
    loop.Wait();
    BusyFor(80);
    // Overran the period: no wait at all, and no time is made up afterwards: the next return
    // comes one period after this one (made up: after 20 ms; counted from the call: after 70).
    double returned = platform::NowMs();  // just before that return
    EXPECT_LT(Timed(loop), 3.0) << "counter " << counter;
    BusyFor(20);
    loop.Wait();
    double sinceReturn = platform::NowMs() - returned;
    EXPECT_GE(sinceReturn, counter ? 49.99 : 49.0) << "counter " << counter;
    EXPECT_LT(sinceReturn, 51.0) << "counter " << counter;
  }
}

TEST_F(Pacing, ShortPeriodsAreKeptToo) {
  for (unsigned ms : {1u, 2u, 3u, 10u}) {
    CSynchLoop loop(ms);
    double start = platform::NowMs();
    loop.Wait();
    for (int i = 0; i < 10; ++i) loop.Wait();
    double elapsed = platform::NowMs() - start;
    EXPECT_GE(elapsed, 10.0 * ms - 0.01) << ms;
    EXPECT_LT(elapsed, 10.0 * ms + 1.0) << ms;
  }
}

TEST_F(Pacing, AWrappedTickCountReturnsAtOnce) {
  platform::SetPerformanceCounterAvailable(false);
  CSynchLoop loop(200);
  platform::SetTickCountOffset(0x80000000u);
  loop.Wait();
  platform::SetTickCountOffset(0);  // the count now lies below the last return
  double start = platform::NowMs();
  EXPECT_LT(Timed(loop), 5.0);
  // From there on the loop paces again.
  loop.Wait();
  double t = platform::NowMs() - start;
  EXPECT_GE(t, 199.0);
  EXPECT_LT(t, 201.0);
}

// A second of layer time at a hundred times the speed: 10 ms of real time, far from the second
// that the unscaled clock would take, however loaded the machine.
TEST_F(Pacing, FollowsTheLayerTimeScale) {
  platform::SetManualClock(false);  // the real time is what is measured here
  platform::SetTimeScale(100.0);
  CSynchLoop loop(1000);
  auto realStart = std::chrono::steady_clock::now();
  double start = platform::NowMs();
  loop.Wait();
  loop.Wait();
  double t = platform::NowMs() - start;
  double realMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - realStart).count();
  EXPECT_GE(t, 999.99);
  EXPECT_LT(realMs, 500.0);
}

}  // namespace
