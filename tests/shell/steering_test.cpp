// The steering loop: the direction table with its strict edge tests, turn before move, blocked
// ways, takeable objects, the pending unblock, and when it asks to be called again.
#include <gtest/gtest.h>

#include "game.h"

namespace {

// Runs the idle handler one pass at a time and judges it by the exercise's log, the vehicle's
// place and direction, the timers and the done flag. A test scripts the exercise through answer,
// solves and blocks, holds keys, places the vehicle and calls Pass. A pass that leaves done false
// asks to be called again; true lets the loop rest. Later tests let the loop run by itself, on
// real time with loose bounds and on the test clock with exact ones, and the last one runs a game
// that has no exercise yet.
class Steering : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    pt::SetTimeScale(100);  // turns take 100 ms a frame
    Open([this](TestExercise* e) {
      // The lambdas read the fixture's members when called, so a test can change the answers after
      // Open.
      e->testMove = [this](int, int) { return answer; };
      e->choose = [this](int) { return solves; };
      e->block = [this](int) { return blocks; };
    });
    area = game->PlayArea();
    w = game->Vehicle()->Width();
    h = game->Vehicle()->Height();
  }

  // One pass of the idle handler; the log entries it made.
  std::vector<std::string> Pass(bool* doneOut = nullptr) {
    // Remembers the log's length so that only entries from this pass are returned.
    size_t from = game->log.size();
    bool done = true;
    game->IdleLoop(Application, done);
    if (doneOut) *doneOut = done;
    return Since(game->log, from);
  }
  // Turns with no delay between frames. Facing the travel direction beforehand matters, since a
  // pass that has to turn does not move.
  void Face(int8_t direction) { game->Vehicle()->TurnTo(direction, 0); }

  // The first number is an object's index, or -1 for none; the second tells how it stands in the
  // way. {-1, 0} leaves the way free, {2, -1} makes object 2 block it, {4, 1} offers object 4 for
  // taking.
  TestMoveResult answer{-1, 0};
  bool solves = false;
  bool blocks = false;
  TRect area;
  int w = 0, h = 0;
};

TEST_F(Steering, PlayAreaAndStep) {
  EXPECT_EQ(area, Rect(35, 35, 920, 650));
  EXPECT_EQ(ScaledStep, 3);
}

// A diagonal needs both its keys and both its edges free; otherwise a single direction is tried.
// The edge tests are strict: at left 36 the vehicle still steps to 33, at 35 it stays. Up and
// right with the right side at 920 therefore becomes plain up.
TEST_F(Steering, DirectionTable) {
  const int mx = 400, my = 300;  // well inside the area
  struct Case {
    const char* what;
    std::vector<int> keys;
    int x, y;  // the vehicle's top-left corner
    int dx, dy;
    int8_t direction;  // -1: no step at all
  } cases[] = {
      {"up and right", {VK_UP, VK_RIGHT}, mx, my, 3, -3, 7},
      {"down and right", {VK_DOWN, VK_RIGHT}, mx, my, 3, 3, 5},
      {"left and up", {VK_LEFT, VK_UP}, mx, my, -3, -3, 1},
      {"left and down", {VK_LEFT, VK_DOWN}, mx, my, -3, 3, 3},
      {"up", {VK_UP}, mx, my, 0, -3, 0},
      {"down", {VK_DOWN}, mx, my, 0, 3, 4},
      {"left", {VK_LEFT}, mx, my, -3, 0, 2},
      {"right", {VK_RIGHT}, mx, my, 3, 0, 6},
      {"all four keys: up and right first", {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}, mx, my, 3, -3, 7},
      {"up and down: up", {VK_UP, VK_DOWN}, mx, my, 0, -3, 0},
      {"left and right: left", {VK_LEFT, VK_RIGHT}, mx, my, -3, 0, 2},
      {"up and right at the right edge: straight up", {VK_UP, VK_RIGHT}, 920 - w, my, 0, -3, 0},
      {"up and left at the top edge: left", {VK_UP, VK_LEFT}, mx, 35, -3, 0, 2},
      {"down and right at the bottom edge: right", {VK_DOWN, VK_RIGHT}, mx, 650 - h, 3, 0, 6},
      {"down and left at the left edge: down", {VK_DOWN, VK_LEFT}, 35, my, 0, 3, 4},
      {"left on the left edge", {VK_LEFT}, 35, my, 0, 0, -1},
      {"right on the right edge", {VK_RIGHT}, 920 - w, my, 0, 0, -1},
      {"up on the top edge", {VK_UP}, mx, 35, 0, 0, -1},
      {"down on the bottom edge", {VK_DOWN}, mx, 650 - h, 0, 0, -1},
      {"up and left in the corner", {VK_UP, VK_LEFT}, 35, 35, 0, 0, -1},
      {"one pixel inside the left edge", {VK_LEFT}, 36, my, -3, 0, 2},
      {"no key", {}, mx, my, 0, 0, -1},
  };
  for (const Case& c : cases) {
    std::vector<int> keys = c.keys;
    // Key state outlasts a case, so the previous case's keys are released first.
    for (int vk : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}) pt::KeyUp(vk);
    for (int vk : keys) pt::KeyDown(vk);
    // Handles the key events before the vehicle is placed, so that they cannot disturb the
    // starting position.
    pt::RunPending();
    game->PlaceVehicle(c.x, c.y);
    if (c.direction >= 0) Face(c.direction);
    int8_t before = game->Vehicle()->Direction();
    int presents = pt::PresentCount();
    bool done = true;
    auto log = Pass(&done);
    const TRect& v = game->Vehicle()->position;
    if (c.direction < 0) {
      // An empty log shows that the edge tests come before the exercise is asked about the move.
      EXPECT_TRUE(log.empty()) << c.what;
      EXPECT_TRUE(done) << c.what;
      EXPECT_EQ(pt::PresentCount(), presents) << c.what << ": no repaint";
      EXPECT_EQ(v, Rect(c.x, c.y, c.x + w, c.y + h)) << c.what;
      EXPECT_EQ(game->Vehicle()->Direction(), before) << c.what;
    } else {
      EXPECT_EQ(log, (std::vector<std::string>{"TestMove:" + std::to_string(c.dx) + "," + std::to_string(c.dy)}))
          << c.what;
      EXPECT_FALSE(done) << c.what;
      EXPECT_EQ(v, Rect(c.x + c.dx, c.y + c.dy, c.x + c.dx + w, c.y + c.dy + h)) << c.what;
      EXPECT_EQ(game->Vehicle()->Direction(), c.direction) << c.what;
    }
  }
}

// The edge test looks at where the vehicle stands, not where the step ends: bottom 649 is below
// 650, so it moves to 652, and the next pass refuses.
TEST_F(Steering, StepsOverTheEdgeOnceThenStops) {
  Hold({VK_DOWN});
  Face(CLudek::Down);
  game->PlaceVehicle(400, 650 - h - 1);  // bottom one pixel above the area's bottom
  EXPECT_EQ(Pass().size(), 1u);
  EXPECT_EQ(game->Vehicle()->position.Bottom, 652);  // 2 pixels beyond
  EXPECT_TRUE(Pass().empty());
}

// The turn uses up the first pass, and done stays false so that the move can follow in the next.
TEST_F(Steering, ANewDirectionFirstTurnsThenMoves) {
  Hold({VK_RIGHT});
  Face(CLudek::Down);
  game->PlaceVehicle(400, 300);
  bool done = true;
  Pass(&done);
  EXPECT_FALSE(done);
  EXPECT_EQ(game->Vehicle()->Direction(), CLudek::Right);
  EXPECT_EQ(game->Vehicle()->position.Left, 400);
  Pass(&done);
  EXPECT_FALSE(done);
  EXPECT_EQ(game->Vehicle()->position.Left, 403);
}

// The exercise is asked before the vehicle turns, so a refusal leaves the direction as it was.
// done stays true although the key is still held.
TEST_F(Steering, ABlockedWayNeitherMovesNorTurnsButRepaints) {
  answer = {2, -1};
  Hold({VK_LEFT});
  Face(CLudek::Up);
  game->PlaceVehicle(400, 300);
  int presents = pt::PresentCount();
  bool done = true;
  EXPECT_EQ(Pass(&done), (std::vector<std::string>{"TestMove:-3,0"}));
  EXPECT_TRUE(done);
  EXPECT_EQ(game->Vehicle()->Direction(), CLudek::Up);
  EXPECT_EQ(game->Vehicle()->position.Left, 400);
  EXPECT_GT(pt::PresentCount(), presents);
}

// Three outcomes of meeting a takeable object: solved starts the forward timer; not solved but
// blocked starts the unblock timer with the object's index in Tag; neither leaves both timers off.
// The vehicle stays put in all three.
TEST_F(Steering, ATakeableObjectIsChosen) {
  answer = {4, 1};
  Hold({VK_UP});
  game->PlaceVehicle(400, 300);
  struct Case {
    bool solves, blocks;
    std::vector<std::string> log;
    bool forwardTimer, unblockTimer;
  } cases[] = {
      {true, false, {"TestMove:0,-3", "Choose:4,false"}, true, false},
      {false, true, {"TestMove:0,-3", "Choose:4,false", "Block:4"}, false, true},
      {false, false, {"TestMove:0,-3", "Choose:4,false", "Block:4"}, false, false},
  };
  for (const Case& c : cases) {
    // Timers left on by one case would spoil the next: an enabled unblock timer makes the pass
    // carry out an unblock first.
    game->TDalej->Enabled = false;
    game->TOdblokuj->Enabled = false;
    game->TOdblokuj->Tag = -1;
    solves = c.solves;
    blocks = c.blocks;
    bool done = true;
    EXPECT_EQ(Pass(&done), c.log);
    EXPECT_FALSE(done);
    EXPECT_EQ(bool(game->TDalej->Enabled), c.forwardTimer);
    EXPECT_EQ(bool(game->TOdblokuj->Enabled), c.unblockTimer);
    EXPECT_EQ(game->TOdblokuj->Tag, c.unblockTimer ? 4 : -1);
    EXPECT_EQ(game->Vehicle()->position.Top, 300);
  }
}

// The timer's one Tag can remember a single object, so object 2 is unblocked before object 5 is
// chosen and takes its place there.
TEST_F(Steering, APendingUnblockIsCarriedOutFirst) {
  game->TOdblokuj->Tag = 2;
  game->TOdblokuj->Enabled = true;
  answer = {5, 1};
  blocks = true;
  Hold({VK_UP});
  game->PlaceVehicle(400, 300);
  EXPECT_EQ(Pass(), (std::vector<std::string>{"TestMove:0,-3", "Unblock:2", "Choose:5,false", "Block:5"}));
  EXPECT_TRUE(game->TOdblokuj->Enabled);
  EXPECT_EQ(game->TOdblokuj->Tag, 5);
}

TEST_F(Steering, HeldKeyDrivesThroughTheLoop) {
  Face(CLudek::Right);
  game->PlaceVehicle(100, 300);
  // SetUp speeds time up a hundredfold; pacing against real time needs the normal rate.
  pt::SetTimeScale(1);
  Hold({VK_RIGHT});
  pt::RunFor(200);
  pt::KeyUp(VK_RIGHT);
  pt::RunPending();
  // One step per pacing period of 10 ms, back to back.
  int moved = game->Vehicle()->position.Left - 100;
  EXPECT_EQ(moved % 3, 0);
  // About 20 steps fit into 200 ms. The lower bound is loose because a busy machine may run the
  // loop late.
  EXPECT_GE(moved, 3 * 2);
  EXPECT_LE(moved, 3 * 22);
}

// On the test clock the loop's pace comes out exact: one step per pacing period of 10 ms times
// the layout scale, back to back, and a turn of the vehicle shows its frames 100 ms apart.
class SteeringPace : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    pt::UseTestClock(true);
  }
  void TearDown() override {
    // The game is torn down while the test clock is still in use, the reverse of the order in
    // SetUp.
    GameTest::TearDown();
    pt::UseTestClock(false);
  }
};

TEST_F(SteeringPace, OneStepPerPeriodOfTheLayout) {
  // Period and step both shrink with the layout and are cut to whole numbers: 10 x 0.78125 gives
  // 7, and 3 x 0.78125 gives 2.
  struct Case {
    int w, h, periodMs, stepPx;
  } cases[] = {{1024, 768, 10, 3}, {800, 600, 7, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    UseScreen(c.w, c.h);
    Open();
    game->Vehicle()->TurnTo(CLudek::Right, 0);
    game->PlaceVehicle(100, 300);
    Hold({VK_RIGHT});
    pt::RunFor(200);
    pt::KeyUp(VK_RIGHT);
    pt::RunPending();
    // The first two steps back to back (nothing to wait for yet), then one at P, 2P, ... while
    // the 200 ms last.
    const int steps = 1 + (200 + c.periodMs - 1) / c.periodMs;
    EXPECT_EQ(game->Vehicle()->position.Left - 100, steps * c.stepPx);
    // The game must be gone before the application is reset and the next screen size is set.
    game.reset();
    pt::ResetApplication();
  }
}

TEST_F(SteeringPace, ATurnShowsItsFramesAHundredMillisecondsApart) {
  Open();
  game->Vehicle()->TurnTo(CLudek::Down, 0);
  game->PlaceVehicle(400, 300);
  Hold({VK_UP});
  const double before = platform::NowMs();
  bool done = true;
  // The whole turn happens inside this call, so the clock readings around it measure it: three
  // frames have two gaps, 200 ms.
  game->IdleLoop(Application, done);  // the pass turns and does not move
  EXPECT_EQ(game->Vehicle()->Direction(), CLudek::Up);
  EXPECT_EQ(game->Vehicle()->position.Top, 300);
  // Down to up through three frames: the first at once, the next ones 100 ms apart.
  EXPECT_NEAR(platform::NowMs() - before, 200, 1);
}

// Built without the fixture's Open, so there is no exercise to ask; a held key must then leave
// done true and the log empty.
TEST(SteeringWithoutExercise, NothingMovesBeforeTheFirstExercise) {
  UseScreen(1024, 768);
  pt::ResetApplication();
  TestGame game;
  pt::KeyDown(VK_RIGHT);
  pt::RunPending();
  bool done = true;
  game.IdleLoop(Application, done);
  EXPECT_TRUE(done);
  EXPECT_TRUE(game.log.empty());
  // Keys and application are shared by all tests, and no fixture cleans up here.
  pt::ReleaseAllKeys();
  pt::ResetApplication();
}

}  // namespace
