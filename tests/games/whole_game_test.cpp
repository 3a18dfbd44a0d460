// Whole games at level I from the menu, 15 exercises each, played by the test-side player to
// the results screen under every mask a game can have; and the soak: many such games with wrong
// moves mixed in, each under a watchdog (BRISKO_SOAK_GAMES games; scripts/soak.sh).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include "Main.h"
#include "_cbutton.h"
#include "_ckarta.h"
#include "_ekran.h"
#include "_literkicyferki.h"
#include "_losowanie.h"
#include "platform/headless/records.h"
#include "platform/headless/testapi.h"
#include "platform/vcl.h"
#include "platform/win.h"
#include "player.h"
#include "watchdog.h"

namespace pt = platform::test;

namespace {

// The layer clock's speed for whole games.
constexpr double kTimeScale = 20.0;

// The identifiers of the level-I types.
const std::set<std::string> kLevelOne = {"S12", "S15", "S171", "S1_2", "S1_8", "S3_4a"};
// The identifiers of the level-II row.
const std::set<std::string> kLevelTwo = {"S11", "S1721", "S1722", "S3_11", "S6", "S1_6", "S2_1"};
// The identifiers of the level-III and level-IV rows.
const std::set<std::string> kLevelThree = {"S1a", "S2a", "S9", "S3_11", "S1_6", "S4_4", "S2_1"};
const std::set<std::string> kLevelFour = {"S1a", "S1b", "S2a", "S2b", "S3", "S4a",
                                          "S5",  "S9",  "S10", "S1_6", "S4_4"};

class WholeGameTest : public ::testing::Test {
protected:
  void SetUp() override { Clean(); }
  void TearDown() override {
    Clean();
    pt::SetTimeScale(1.0);
  }
  static void Clean() {
    pt::ReleaseAllKeys();
    pt::SetTimeScale(1.0);
    pt::ResetApplication();
    fmMain = nullptr;
    pt::ClearMessageBoxes();
    pt::ClearRecords();
    pt::SetScreenSize(1024, 768);
    DetectScreenMode();
    // Each game stands for a run of its own: the tile and card frames load again for its screen.
    for (auto& f : CLitCyf::Frames) f.reset();
    for (auto& f : CKarta::Frames) f.reset();
  }
  static void Settle() {
    pt::RunPending();
    pt::RunFor(30);
  }
  static void Click(const TControl* c) {
    TPoint p = pt::ToDesktop(fmMain, c->Left + c->GetWidth() / 2, c->Top + c->GetHeight() / 2);
    pt::LeftClick(p.x, p.y);
    Settle();
  }

  // One game of 15 exercises at `level` (1, 2, 4 or 8) under `mask`, from the menu to the menu
  // again.
  // `screen` the screen's size (the layout follows it; a larger one holds a window), `testClock`
  // plays on the test clock instead of a raised time scale.
  games::PlayLog Play(int16_t mask, uint64_t seed, bool wrongMoves, int16_t level = 1, TPoint screen = {1024, 768},
                      bool testClock = false) {
    Clean();
    pt::SetScreenSize(screen.x, screen.y);
    DetectScreenMode();
    pt::UseTestClock(testClock);
    Application->CreateForm(fmMain);
    fmMain->Show();
    Settle();
    Click(fmMain->AmountToggle(2));
    if (mask & 1) Click(fmMain->GroupIToggle());
    if (mask & 2) Click(fmMain->GroupIIToggle());
    for (int i = 1; i < 4; ++i)
      if (level == 1 << i) Click(fmMain->LevelToggle(i));
    EXPECT_EQ(fmMain->Settings().ilosc, 4);
    EXPECT_EQ(fmMain->Settings().poziom, level);
    EXPECT_EQ(fmMain->Settings().gloski, mask);
    pt::SetTimeScale(kTimeScale);
    RandomSeed(seed);

    games::Player player({seed, wrongMoves});
    std::unique_ptr<TTimer> timer(new TTimer(nullptr));
    timer->Interval = unsigned(10 * ScreenScale);  // one step of play per steering step
    timer->OnTimer = [&](TObject*) { player.Step(); };
    timer->Enabled = true;
    pt::KeyTap(VK_RETURN);  // start
    bool over = pt::RunUntil([&] { return player.Finished() && Screen->ActiveForm == fmMain; }, 3.6e6);
    timer.reset();
    pt::ReleaseAllKeys();
    games::PlayLog log = player.Log();
    if (!over && log.failure.empty()) log.failure = "the game did not end within an hour of layer time";
    for (const auto& b : pt::MessageBoxes()) log.failure += " message: " + b.text;
    EXPECT_EQ(fmMain->RunningGame(), nullptr);
    pt::SetTimeScale(1.0);
    pt::UseTestClock(false);
    return log;
  }

  // Any level: 15 exercises, the first from the row below (level I: its own), the others from
  // the level's own row, every one solved, the results screen agreeing with the player.
  static void CheckLevel(const games::PlayLog& log, int16_t level, int16_t mask) {
    if (level == 1) return Check(log, mask);
    EXPECT_EQ(log.failure, "");
    ASSERT_EQ(log.types.size(), 15u);
    const std::set<std::string>* rows[] = {&kLevelOne, &kLevelTwo, &kLevelThree, &kLevelFour};
    const int row = level == 2 ? 1 : level == 4 ? 2 : 3;
    EXPECT_TRUE(rows[row - 1]->count(log.types[0])) << log.types[0];
    for (size_t i = 1; i < log.types.size(); ++i) EXPECT_TRUE(rows[row]->count(log.types[i])) << log.types[i];
    EXPECT_EQ(log.solved, 15);
    EXPECT_EQ(log.results, log.Expected());
  }

  // What every game must show: no failure, 15 exercises of the mask's types, all solved, and the
  // results screen agreeing with the player.
  static void Check(const games::PlayLog& log, int16_t mask) {
    EXPECT_EQ(log.failure, "");
    ASSERT_EQ(log.types.size(), 15u);
    for (const std::string& t : log.types) {
      EXPECT_TRUE(kLevelOne.count(t)) << t;
      if (mask == 6 || mask == 7) {
        EXPECT_TRUE(t != "S12" && t != "S3_4a") << t;  // no number search
      }
    }
    for (size_t i = 1; i < log.types.size(); ++i) EXPECT_NE(log.types[i], log.types[i - 1]);
    EXPECT_EQ(log.solved, 15);
    EXPECT_EQ(log.results, log.Expected());
  }

  // A level-II game: the first exercise from the level-I row, the others from the level's own
  // row, never the same number twice running.
  static void CheckLevelTwo(const games::PlayLog& log) {
    EXPECT_EQ(log.failure, "");
    ASSERT_EQ(log.types.size(), 15u);
    EXPECT_TRUE(kLevelOne.count(log.types[0])) << log.types[0];
    for (size_t i = 1; i < log.types.size(); ++i) {
      EXPECT_TRUE(kLevelTwo.count(log.types[i])) << log.types[i];
      EXPECT_NE(log.types[i], log.types[i - 1]);
    }
    EXPECT_EQ(log.solved, 15);
    EXPECT_EQ(log.results, log.Expected());
  }

  // Level-II games under `masks`, wrong moves in every other one. Under each mask games are
  // played, from its own seed on, until the word-group search and the row completion have both
  // come up (at most three games); then, if a pair type has not come up over them all, more
  // games until it has. Every game is checked whole, and each type is asserted to have been met.
  void LevelTwoGames(std::initializer_list<int16_t> masks) {
    const std::set<std::string> wordGroups = {"S3_11", "S2_1"}, pairs = {"S11", "S6", "S1_6"};
    auto all = [](const std::set<std::string>& seen, const std::set<std::string>& wanted) {
      for (const std::string& t : wanted)
        if (!seen.count(t)) return false;
      return true;
    };
    std::set<std::string> everything;
    // Game n under a mask plays from the seed 9200 + mask + 100 n.
    auto play = [&](int16_t mask, int n, std::set<std::string>& seen) {
      const std::string what = "level-II game " + std::to_string(n) + " under mask " + std::to_string(mask);
      SCOPED_TRACE(what);
      Watchdog dog(600, "the " + what);
      games::PlayLog log = Play(mask, 9200 + uint64_t(mask) + 100 * uint64_t(n), mask % 2 == 1, 2);
      CheckLevelTwo(log);
      if (log.types.size() > 1) seen.insert(log.types.begin() + 1, log.types.end());
    };
    for (int16_t mask : masks) {
      std::set<std::string> seen;
      for (int n = 0; n < 3 && !all(seen, wordGroups); ++n) play(mask, n, seen);
      for (const std::string& t : wordGroups) EXPECT_TRUE(seen.count(t)) << t << " under mask " << mask;
      everything.insert(seen.begin(), seen.end());
    }
    for (int n = 0; n < 3 && !all(everything, pairs); ++n)
      play(*(masks.begin() + n % masks.size()), 3 + n, everything);
    for (const std::string& t : pairs) EXPECT_TRUE(everything.count(t)) << t;
  }

  // Games at `level` under `masks`, wrong moves in every other one: the first exercise from the
  // row below (`below`), the others from the level's own (`own`), never the same type twice
  // running among these; every type of `shown` comes up over the games.
  void LevelGames(int16_t level, std::initializer_list<int16_t> masks, const std::set<std::string>& below,
                  const std::set<std::string>& own, const std::set<std::string>& shown) {
    std::set<std::string> seen;
    for (int16_t mask : masks) {
      SCOPED_TRACE("level " + std::to_string(level) + " mask " + std::to_string(mask));
      Watchdog dog(600, "the game at level " + std::to_string(level) + " under mask " + std::to_string(mask));
      games::PlayLog log = Play(mask, 9300 + uint64_t(level * 10 + mask), mask % 2 == 1, level);
      EXPECT_EQ(log.failure, "");
      ASSERT_EQ(log.types.size(), 15u);
      EXPECT_TRUE(below.count(log.types[0])) << log.types[0];
      for (size_t i = 1; i < log.types.size(); ++i) {
        EXPECT_TRUE(own.count(log.types[i])) << i << " " << log.types[i];
        // The first stands for a number of the row below: the same type may follow it.
        if (i > 1) {
          EXPECT_NE(log.types[i], log.types[i - 1]);
        }
        seen.insert(log.types[i]);
      }
      EXPECT_EQ(log.solved, 15);
      EXPECT_EQ(log.results, log.Expected());
    }
    for (const std::string& t : shown) EXPECT_TRUE(seen.count(t)) << t;
  }
};

// Masks without group II, one game each, the second with wrong moves, new tries and more
// hints: every level-I type shows up over the two.
TEST_F(WholeGameTest, FifteenExercisesUnderMasksFourAndFive) {
  std::set<std::string> seen;
  for (int16_t mask : {4, 5}) {
    SCOPED_TRACE("mask " + std::to_string(mask));
    Watchdog dog(600, "the game under mask " + std::to_string(mask));
    games::PlayLog log = Play(mask, 9100 + uint64_t(mask), mask == 5);
    Check(log, mask);
    seen.insert(log.types.begin(), log.types.end());
  }
  EXPECT_EQ(seen, kLevelOne);
}

// Masks with group II: the number searches are refused; the other four types all show up.
TEST_F(WholeGameTest, FifteenExercisesUnderMasksSixAndSeven) {
  std::set<std::string> seen;
  for (int16_t mask : {6, 7}) {
    SCOPED_TRACE("mask " + std::to_string(mask));
    Watchdog dog(600, "the game under mask " + std::to_string(mask));
    games::PlayLog log = Play(mask, 9100 + uint64_t(mask), mask == 7);
    Check(log, mask);
    seen.insert(log.types.begin(), log.types.end());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"S15", "S171", "S1_2", "S1_8"}));
}

// Level II under every mask a game can have, two masks a test.
TEST_F(WholeGameTest, LevelTwoUnderMasksFourAndFive) { LevelTwoGames({4, 5}); }
TEST_F(WholeGameTest, LevelTwoUnderMasksSixAndSeven) { LevelTwoGames({6, 7}); }

// One game at level III and one at level IV (with wrong moves): the first exercise from the row
// below, the others from the level's own row, every one solved, the results as played.
TEST_F(WholeGameTest, LevelsThreeAndFour) {
  std::set<std::string> seen;
  for (int16_t level : {4, 8}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Watchdog dog(600, "the game at level " + std::to_string(level));
    games::PlayLog log = Play(level == 4 ? 5 : 7, 9300 + uint64_t(level), level == 8, level);
    EXPECT_EQ(log.failure, "");
    ASSERT_EQ(log.types.size(), 15u);
    const auto& below = level == 4 ? kLevelTwo : kLevelThree;
    const auto& own = level == 4 ? kLevelThree : kLevelFour;
    EXPECT_TRUE(below.count(log.types[0])) << log.types[0];
    for (size_t i = 1; i < log.types.size(); ++i) EXPECT_TRUE(own.count(log.types[i])) << log.types[i];
    EXPECT_EQ(log.solved, 15);
    EXPECT_EQ(log.results, log.Expected());
    seen.insert(log.types.begin(), log.types.end());
  }
  for (const char* id : {"S9", "S10"}) EXPECT_TRUE(seen.count(id)) << id;
  EXPECT_TRUE(seen.count("S1a") || seen.count("S1b"));
  EXPECT_TRUE(seen.count("S2a") || seen.count("S2b"));
}

// The masks the game above leaves out, one game each (wrong moves under the odd ones): level III
// under 4, 6 and 7, level IV under 4, 5 and 6; the equation boards come up.
TEST_F(WholeGameTest, LevelThreeUnderTheOtherMasks) { LevelGames(4, {4, 6, 7}, kLevelTwo, kLevelThree, {"S4_4"}); }
TEST_F(WholeGameTest, LevelFourUnderTheOtherMasks) {
  LevelGames(8, {4, 5, 6}, kLevelThree, kLevelFour, {"S3", "S4a", "S5", "S4_4"});
}

// The three kinds of screen a game meets: the small layout, the big one, and a window of the
// big layout on a larger screen.
const TPoint kScreens[] = {{800, 600}, {1024, 768}, {1280, 1024}};

// A game at each level on each kind of screen, the masks in turn, every other one with wrong
// moves, on the test clock.
TEST_F(WholeGameTest, EveryLevelOnEveryScreen) {
  const int16_t levels[] = {2, 4, 8, 1};
  for (int i = 0; i < 4; ++i) {
    const TPoint screen = kScreens[i % 3];
    const int16_t level = levels[i], mask = int16_t(4 + (i + 1) % 4);
    const std::string what = "level " + std::to_string(level) + " mask " + std::to_string(mask) + " at " +
                             std::to_string(screen.x) + "x" + std::to_string(screen.y);
    SCOPED_TRACE(what);
    Watchdog dog(600, what);
    CheckLevel(Play(mask, 9400 + uint64_t(i), i % 2 == 1, level, screen, true), level, mask);
  }
}

// BRISKO_SOAK_GAMES games (none unless set) with wrong moves, numbered from BRISKO_SOAK_FIRST
// (default 0): the levels in turn, then the masks, then the kinds of screen; on the test clock.
// Run under AddressSanitizer by scripts/soak.sh.
TEST_F(WholeGameTest, Soak) {
  const char* count = std::getenv("BRISKO_SOAK_GAMES");
  const int games = count ? std::atoi(count) : 0;
  if (games <= 0) GTEST_SKIP() << "BRISKO_SOAK_GAMES not set";
  const char* firstText = std::getenv("BRISKO_SOAK_FIRST");
  const int first = firstText ? std::atoi(firstText) : 0;
  const char* limit = std::getenv("BRISKO_SOAK_GAME_SECONDS");
  const double seconds = limit ? std::atof(limit) : 600;
  std::set<std::string> seen;
  int failed = 0, wrong = 0, restarts = 0, hints = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = first; i < first + games; ++i) {
    const int16_t level = int16_t(1 << (i % 4));
    const int16_t mask = int16_t(4 + (i / 4) % 4);
    const TPoint screen = kScreens[(i / 16) % 3];
    const uint64_t seed = 50000 + uint64_t(i);
    SCOPED_TRACE("game " + std::to_string(i) + " level " + std::to_string(level) + " mask " + std::to_string(mask) +
                 " screen " + std::to_string(screen.x) + " seed " + std::to_string(seed));
    Watchdog dog(seconds, "soak game " + std::to_string(i) + " (seed " + std::to_string(seed) + ")");
    games::PlayLog log = Play(mask, seed, true, level, screen, true);
    CheckLevel(log, level, mask);
    if (!log.failure.empty() || log.results != log.Expected()) ++failed;
    seen.insert(log.types.begin(), log.types.end());
    wrong += log.wrong;
    restarts += log.restarts;
    hints += log.hints;
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: game %d (%d of %d) level %d mask %d screen %d: %s, results %s (%s), %.0f s so far\n", i,
                i - first + 1, games, level, mask, int(screen.x),
                log.failure.empty() ? "ok" : log.failure.c_str(), log.results.c_str(), log.Expected().c_str(), spent);
    std::fflush(stdout);
  }
  EXPECT_EQ(failed, 0);
  if (games >= 64) {
    for (const auto* row : {&kLevelOne, &kLevelTwo, &kLevelThree, &kLevelFour})
      for (const std::string& t : *row) EXPECT_TRUE(seen.count(t)) << t;
  }
  std::printf("soak: %d games, %d failed, %d wrong moves, %d new tries, %d hints\n", games, failed, wrong,
              restarts, hints);
}

}  // namespace
