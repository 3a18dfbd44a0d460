// Where the clock of a try stops, seen in the seconds the statistics book to it: the number-word
// order stops it on its solve, every other board of levels III and IV only when the child
// leaves. On the test clock, with the tick count moved on by hand before and between the choices
// and after the solve.
#include <string>

#include "boards.h"
#include "platform/win/clock.h"

namespace {

namespace pt = platform::test;
using boards::Kind;
using boards::Type;

class TryClock : public boards::Table {
protected:
  void SetUp() override {
    Table::SetUp();
    pt::UseTestClock(true);
  }
  void TearDown() override {
    platform::SetTickCountOffset(0);
    pt::UseTestClock(false);
    Table::TearDown();
  }
  // Moves the tick count on by `ms`.
  void Wait(uint32_t ms) {
    offset += ms;
    platform::SetTickCountOffset(offset);
  }
  uint32_t offset = 0;
};

TEST_F(TryClock, StopsOnTheSolveOnlyForTheNumberWordOrder) {
  // ms before the first choice, before each further one, and after the solve
  constexpr uint32_t kBefore = 30000, kBetween = 10000, kAfter = 100000;
  for (const Kind& k : boards::AllKinds()) {
    if (k.type == Type::S17 || k.type == Type::S11 || k.type == Type::S6 || k.type == Type::S1_6) continue;
    SCOPED_TRACE(k.what);
    RandomSeed(41);
    const uint32_t built = GetTickCount();
    auto e = Make(k);
    Present(*e);
    VehicleAway();
    Wait(kBefore);
    uint32_t waited = kBefore;
    for (int n = 0; n < 100 && !e->Solved(); ++n) {
      const int i = RightChoice(*e);
      ASSERT_GE(i, 0);
      if (n > 0) {
        Wait(kBetween);
        waited += kBetween;
      }
      QuietSounds();
      e->Choose(i, false);
    }
    ASSERT_TRUE(e->Solved());
    const uint32_t solved = GetTickCount();
    Wait(kAfter);
    e->Leave(vehicle.get());
    const int32_t seconds = e->Stat().Try(0).seconds;
    if (k.type == Type::S1) {
      EXPECT_GE(seconds, int32_t(waited / 1000)) << "the clock stopped before the solve";
      EXPECT_LE(seconds, int32_t((solved - built) / 1000)) << "the clock ran on after the solve";
    } else {
      EXPECT_GE(seconds, int32_t((waited + kAfter) / 1000)) << "the clock stopped before the leave";
    }
    EXPECT_FALSE(e->Stat().Running());
  }
}

}  // namespace
