// The three timers of the game screen: the delayed Begin, the move to the next exercise after a
// solve and what cancels it, and the unblock one second after a block.
#include <gtest/gtest.h>

#include <algorithm>

#include "game.h"
#include "support/whole_ms.h"

namespace {

bool Has(const std::vector<std::string>& log, const std::string& s) {
  return std::find(log.begin(), log.end(), s) != log.end();
}
int Count(const std::vector<std::string>& log, const std::string& s) {
  return int(std::count(log.begin(), log.end(), s));
}

// Timers are measured on the test clock from the moment they were armed, in whole
// milliseconds: work takes no layer time there, so a period comes out exact and a period off by
// its own size fails.
constexpr int64_t kLate = 5;

class Timers : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    pt::UseTestClock(true);
  }
  void TearDown() override {
    GameTest::TearDown();
    pt::UseTestClock(false);
  }
  // Drives the vehicle once into object `index` with the given answers of the exercise; the
  // layer time just before the exercise answered.
  double Touch(int index, bool solves, bool blocks) {
    double answeredAt = -1;
    game->First()->testMove = [index](int, int) { return TestMoveResult{index, 1}; };
    game->First()->choose = [solves, &answeredAt](int) {
      answeredAt = platform::NowMs();
      return solves;
    };
    game->First()->block = [blocks, &answeredAt](int) {
      answeredAt = platform::NowMs();
      return blocks;
    };
    pt::KeyDown(VK_UP);
    pt::RunPending();
    bool done = true;
    game->IdleLoop(Application, done);
    pt::KeyUp(VK_UP);
    pt::RunPending();
    return answeredAt;
  }
};

TEST_F(Timers, BeginOnceOneSecondAfterTheFirstShowing) {
  Open();
  EXPECT_TRUE(game->Timer->Enabled);
  ASSERT_TRUE(pt::RunUntil([&] { return Has(game->log, "Begin"); }, 3000));
  const int64_t after = WholeMsBetween(game->beginArmedAt, game->First()->FirstAt("Begin"));
  EXPECT_GE(after, 1000);
  EXPECT_LT(after, 1000 + kLate);
  EXPECT_FALSE(game->Timer->Enabled);
  pt::RunFor(2500);
  EXPECT_EQ(Count(game->log, "Begin"), 1);
}

TEST_F(Timers, ForwardFiveSecondsAfterASolve) {
  Open();
  double solvedAt = Touch(3, true, false);
  EXPECT_TRUE(game->TDalej->Enabled);
  ASSERT_TRUE(pt::RunUntil([&] { return Has(game->log, "Dalej"); }, 8000));
  const int64_t after = WholeMsBetween(solvedAt, game->dalejAt);
  EXPECT_GE(after, 5000);
  EXPECT_LT(after, 5000 + kLate);
  EXPECT_FALSE(game->TDalej->Enabled);
}

TEST_F(Timers, AMouseMoveCancelsTheMoveForward) {
  Open();
  Touch(3, true, false);
  pt::RunFor(1000);
  pt::MouseMove(500, 400);
  pt::RunPending();
  EXPECT_FALSE(game->TDalej->Enabled);
  pt::RunFor(6000);
  EXPECT_FALSE(Has(game->log, "Dalej"));
}

TEST_F(Timers, ARestartCancelsTheMoveForward) {
  Open();
  Touch(3, true, false);
  pt::TypeText("n");
  pt::RunPending();
  EXPECT_TRUE(Has(game->log, "Restart"));
  EXPECT_FALSE(game->TDalej->Enabled);
}

TEST_F(Timers, OnTheLastExerciseTheForwardTimerFiresWithoutEffect) {
  Open();
  game->ForwardButton()->Enabled = false;
  Touch(3, true, false);
  pt::RunFor(11000);
  EXPECT_FALSE(Has(game->log, "Dalej"));
  EXPECT_TRUE(game->TDalej->Enabled);
  pt::MouseMove(500, 400);
  pt::RunPending();
  EXPECT_FALSE(game->TDalej->Enabled);
}

TEST_F(Timers, UnblockOneSecondAfterABlock) {
  Open();
  double blockedAt = Touch(7, false, true);
  EXPECT_TRUE(game->TOdblokuj->Enabled);
  EXPECT_EQ(game->TOdblokuj->Tag, 7);
  ASSERT_TRUE(pt::RunUntil([&] { return Has(game->log, "Unblock:7"); }, 3000));
  const int64_t after = WholeMsBetween(blockedAt, game->First()->FirstAt("Unblock:7"));
  EXPECT_GE(after, 1000);
  EXPECT_LT(after, 1000 + kLate);
  EXPECT_FALSE(game->TOdblokuj->Enabled);
  EXPECT_EQ(game->TOdblokuj->Tag, -1);
  pt::RunFor(1500);
  EXPECT_EQ(Count(game->log, "Unblock:7"), 1);
}

}  // namespace
