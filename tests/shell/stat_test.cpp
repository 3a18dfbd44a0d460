// Exercise statistics: tries, abandoned tries, and whole seconds booked per interval from the
// tick count, wrap-around included.
#include <gtest/gtest.h>

#include "exercises/_cstat.h"
#include "platform/win/clock.h"

namespace {

// Moves the tick count by hand on top of real time, which hardly advances during a test.
class Stat : public ::testing::Test {
protected:
  void SetUp() override { platform::SetTimeScale(1.0); }
  void TearDown() override { platform::SetTickCountOffset(0); }

  void Advance(uint32_t ms) {
    offset += ms;
    platform::SetTickCountOffset(offset);
  }
  // Sets the offset so that the tick count reads about `tick` now.
  void TickAt(uint32_t tick) {
    uint32_t now = GetTickCount() - offset;
    offset = tick - now;
    platform::SetTickCountOffset(offset);
  }

  uint32_t offset = 0;
  CStat stat;
};

TEST_F(Stat, NewHasOneZeroedTry) {
  ASSERT_EQ(stat.TryCount(), 1);
  EXPECT_EQ(stat.Abandoned(), 0);
  EXPECT_FALSE(stat.Running());
  const CStatWart& t = stat.Try(0);
  EXPECT_EQ(t.right, 0);
  EXPECT_EQ(t.hints, 0);
  EXPECT_EQ(t.errors, 0);
  EXPECT_EQ(t.seconds, 0);
  EXPECT_EQ(stat.SumHints(), 0);
}

TEST_F(Stat, IntervalsAreTruncatedEachOnItsOwn) {
  struct Case {
    const char* what;
    std::vector<uint32_t> intervals;
    int32_t seconds;
  } cases[] = {
      {"one of 2.5 s", {2500}, 2},
      {"two of 1.5 s", {1500, 1500}, 2},
      {"under a second", {999}, 0},
      {"three of 1 s", {1000, 1000, 1000}, 3},
  };
  for (const Case& c : cases) {
    CStat s;
    for (uint32_t ms : c.intervals) {
      s.Timing(true);
      Advance(ms);
      s.Timing(false);
    }
    EXPECT_EQ(s.Last().seconds, c.seconds) << c.what;
    EXPECT_FALSE(s.Running()) << c.what;
  }
}

TEST_F(Stat, SecondStartKeepsTheFirstAndSecondStopBooksNothing) {
  stat.Timing(true);
  Advance(1000);
  stat.Timing(true);  // keeps the first start tick
  Advance(1500);
  stat.Timing(false);
  EXPECT_EQ(stat.Last().seconds, 2);
  Advance(5000);
  stat.Timing(false);
  EXPECT_EQ(stat.Last().seconds, 2);
}

TEST_F(Stat, WrapAroundOfTheTickCount) {
  TickAt(0xFFFFF000u);
  stat.Timing(true);
  Advance(0x1800);  // the tick count now reads about 0x00000800
  EXPECT_LT(GetTickCount(), 0x1000u);
  stat.Timing(false);
  EXPECT_EQ(stat.Last().seconds, 6);
}

TEST_F(Stat, RestartsAppendTriesAndCountTheAbandonedOnes) {
  stat.Timing(true);
  stat.IncRight();
  Advance(3200);
  stat.NextTry(false);
  EXPECT_TRUE(stat.Running());  // the new try is timed
  Advance(1100);
  stat.NextTry(false);
  ASSERT_EQ(stat.TryCount(), 3);
  EXPECT_EQ(stat.Abandoned(), 2);
  EXPECT_EQ(stat.Try(0).seconds, 3);
  EXPECT_EQ(stat.Try(0).right, 1);
  EXPECT_EQ(stat.Try(1).seconds, 1);
  EXPECT_EQ(stat.Last().seconds, 0);
  EXPECT_EQ(stat.LastRight(), 0);

  stat.NextTry(true);  // a solved try is not abandoned
  EXPECT_EQ(stat.TryCount(), 4);
  EXPECT_EQ(stat.Abandoned(), 2);
}

TEST_F(Stat, RestartWithTheClockStoppedStartsIt) {
  stat.NextTry(true);
  EXPECT_TRUE(stat.Running());
  EXPECT_EQ(stat.TryCount(), 2);
}

TEST_F(Stat, CountersChangeOnlyTheLastTry) {
  stat.IncHints();
  stat.NextTry(false);
  stat.NextTry(false);
  stat.SetLastHints(stat.LastHints() + 1);
  stat.IncHints();
  stat.IncErrors();
  stat.SetLastErrors(stat.LastErrors() + 1);
  stat.SetLastRight(stat.LastRight() + 1);
  EXPECT_EQ(stat.SumHints(), 3);  // hints 1, 0, 2
  EXPECT_EQ(stat.Try(0).hints, 1);
  EXPECT_EQ(stat.Try(1).hints, 0);
  EXPECT_EQ(stat.LastHints(), 2);
  EXPECT_EQ(stat.LastErrors(), 2);
  EXPECT_EQ(stat.LastRight(), 1);
  EXPECT_EQ(stat.Try(0).errors + stat.Try(1).errors, 0);
}

}  // namespace
