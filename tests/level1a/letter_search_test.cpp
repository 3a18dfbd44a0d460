// The letter search on the real tiles, road and vehicle: the distractor letters under each mask,
// the placement's own margin and clearance, right letters onto the road without a frame, wrong
// ones framed red, hint, restart, leaving and coming back.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

#include "exercises/_schemat15.h"
#include "support.h"
#include "widgets/_cgraf.h"
#include "widgets/_literkicyferki.h"

namespace {

using level1a::ScriptedPlaces;
using level1a::ExerciseBoard;

class LetterSearch : public ExerciseBoard {
protected:
  std::unique_ptr<CSchemat15> Make(int mask = 4) {
    return std::make_unique<CSchemat15>(display(), background(), scene(), vehicle.get(),
                                        CWybor(1, 1, int16_t(mask)), owner.get());
  }
  std::unique_ptr<CSchemat15> Start(int mask = 4) {
    auto e = Make(mask);
    Present(*e);
    return e;
  }
};

// The distractors under each mask, over many builds: exactly the mask's sounds without their
// soft spellings and without sz; repeats happen.
TEST_F(LetterSearch, DistractorLettersUnderEachMask) {
  const struct {
    int mask;
    std::set<int> letters;
  } table[] = {
      {1, {1, 2, 3, 4}},
      {2, {9, 10, 11, 12}},
      {3, {1, 2, 3, 4, 9, 10, 11, 12}},
      {4, {14, 15, 16, 17}},
      {5, {1, 2, 3, 4, 14, 15, 16, 17}},
      {6, {9, 10, 11, 12, 14, 15, 16, 17}},
      {7, {1, 2, 3, 4, 9, 10, 11, 12, 14, 15, 16, 17}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.mask);
    std::set<int> seen;
    std::set<std::string> names;
    bool repeated = false;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      RandomSeed(seed * 13 + uint64_t(row.mask));
      auto e = Make(row.mask);
      ASSERT_EQ(e->ObjectCount(), 9);
      std::set<int> here;
      for (int k = 1; k <= 4; ++k) {
        const CLitCyf* o = e->Object(k);
        seen.insert(o->code);
        names.insert(std::string(o->Name()));
        EXPECT_EQ(std::string(o->Name()), std::string(CSuperSchemat::SymbolName(o->code)));
        EXPECT_FALSE(e->IsRight(k));
        repeated |= !here.insert(o->code).second;
      }
      for (int k = 5; k <= 8; ++k) {
        EXPECT_EQ(e->Object(k)->code, 13);
        EXPECT_EQ(std::string(e->Object(k)->Name()), "sz");
        EXPECT_TRUE(e->IsRight(k));
      }
    }
    EXPECT_EQ(seen, row.letters);
    EXPECT_TRUE(repeated);
    if (row.mask == 4) {
      EXPECT_EQ(names, (std::set<std::string>{"zz", "cz", "dzz", "rz"}));
    }
    if (row.mask == 1) {
      EXPECT_EQ(names, (std::set<std::string>{"ss", "zzz", "cc", "dzzz"}));
    }
  }
}

TEST_F(LetterSearch, ModelIsTheRedSzBesideTheTaskSymbol) {
  auto e = Make(5);
  EXPECT_EQ(std::string(e->Identifier()), "S15");
  const CLitCyf* m = e->Object(0);
  EXPECT_EQ(std::string(m->Name()), "sz_red");
  EXPECT_EQ(m->code, 13);
  EXPECT_FALSE(m->active);
  EXPECT_FALSE(m->Visible);
  EXPECT_EQ(m->screenRect.Left, int(e->TaskSymbol()->Left + 15 * ScreenScale));
  EXPECT_EQ(m->screenRect.Top, int(e->TaskSymbol()->Top + 15 * ScreenScale));
  // A right click on it speaks "sz" like the plain tile.
  EXPECT_EQ(std::string(CLitCyf::SoundFile(m->Name())), std::string(CLitCyf::SoundFile("sz")));
  // Its picture is not the plain one.
  auto plain = e->Object(5);
  bool differs = false;
  for (int y = 0; y < m->Picture()->Height() && !differs; y += 3)
    for (int x = 0; x < m->Picture()->Width() && !differs; x += 3)
      differs = m->Picture()->Canvas()->Pixel(x, y) != plain->Picture()->Canvas()->Pixel(x, y);
  EXPECT_TRUE(differs);
  // Every game mask builds it; the settings reach the frame.
  for (int mask : level1a::kGameMasks) EXPECT_EQ(Make(mask)->Settings().Mask(), mask);
}

// The margin is 100 x scale; right of and below an earlier letter one vehicle size (+1) is
// enough, left of and above it 1.1 vehicle sizes are kept.
TEST_F(LetterSearch, PlacementMarginAndClearance) {
  const TRect area = Rect(35, 35, 920, 650);
  const int vw = vehicle->Width(), vh = vehicle->Height();
  // Object 1 just inside the margin (110 would refuse it).
  const int x1 = int(area.Right - 100 * ScreenScale) - 1, y1 = 100;
  auto probe = Make();
  const int w = probe->Object(1)->Width, h = probe->Object(1)->Height;
  probe.reset();
  // Object 2 below object 1: first one pixel too close, then exactly far enough.
  const int below = y1 + h + vh + 1;
  // Object 3 left of object 1: at 1.1 vehicle widths it is refused, a pixel more is taken.
  const int left = int(x1 - 1.1 * vw - w - 1);
  ScriptedPlaces script({x1, y1, x1, below - 1, x1, below, left + 1, y1, left, y1});
  auto e = Make();
  EXPECT_EQ(e->Object(1)->screenRect.Left, x1);
  EXPECT_EQ(e->Object(2)->screenRect.Left, x1);
  EXPECT_EQ(e->Object(2)->screenRect.Top, below);
  EXPECT_EQ(e->Object(3)->screenRect.Left, left);
  EXPECT_EQ(e->Object(3)->screenRect.Top, y1);
  // Every other object keeps the same rules.
  for (int k = 1; k < 9; ++k) {
    const TRect r = e->Object(k)->screenRect;
    EXPECT_LT(r.Left, area.Right - 100 * ScreenScale);
    EXPECT_LT(r.Top, area.Bottom - 100 * ScreenScale);
    for (int i = 0; i < k; ++i)
      EXPECT_TRUE(level1a::Clear(r, e->Object(i)->screenRect, vw, vh, 1.1, 1.0)) << k << " " << i;
  }
}

// A placement tests 999 draws; the 1000th fails without being used, and everything is built
// again, leaving nothing of the failed attempt.
TEST_F(LetterSearch, RebuildLeavesNothingOfTheFailedAttempt) {
  const int before = CLitCyf::LiveCount;
  for (int outside : {998, 999}) {
    SCOPED_TRACE(outside);
    std::deque<int> draws(std::size_t(2 * outside), 0);
    draws.push_back(500);
    draws.push_back(300);
    ScriptedPlaces script(draws);
    auto e = Make(6);
    const TRect r = e->Object(1)->screenRect;
    EXPECT_EQ(r.Left == 500 && r.Top == 300, outside == 998);
    EXPECT_EQ(owner->ControlCount(), 1 + 9);
    EXPECT_EQ(CLitCyf::LiveCount - before, 9);
  }
  EXPECT_EQ(CLitCyf::LiveCount, before);
  EXPECT_EQ(owner->ControlCount(), 0);
}

TEST_F(LetterSearch, RightLettersGoToTheRoadWithoutAFrame) {
  for (int mask : level1a::kGameMasks) {
    SCOPED_TRACE(mask);
    owner->scoreDraws = 0;
    auto e = Start(mask);
    const double s = ScreenScale;
    TBitmap leftEnd;
    leftEnd.LoadFromFile("Data\\Res\\lewo_b.xbi");
    const TPoint road = e->RoadPlace();
    EXPECT_EQ(road.x, int(int(300 * s) + leftEnd.Width() + 5 * s));
    EXPECT_EQ(road.y, int(ScreenHeight - leftEnd.Height() + 15 * s));

    e->Hint();
    EXPECT_EQ(e->Object(5)->frameState, FrameBlue);
    int x = road.x;
    for (int k : {7, 5, 8, 6}) {
      QuietSounds();
      const bool solvedNow = e->Choose(k, false);
      EXPECT_EQ(solvedNow, k == 6);
      EXPECT_EQ(Reactions(), "g");
      // The hinted letter (5) lost its blue frame; none got a green one.
      EXPECT_EQ(e->Object(k)->frameState, FrameNone) << k;
      EXPECT_FALSE(e->Object(k)->active);
      EXPECT_EQ(e->Object(k)->screenRect.Left, x);
      EXPECT_EQ(e->Object(k)->screenRect.Top, road.y);
      // The picture itself reached the road, with the board around it, no frame ring.
      const TRect r = e->Object(k)->screenRect;
      EXPECT_EQ(display()->Pixel(r.Left + r.Width() / 2, r.Top + r.Height() / 2),
                e->Object(k)->Picture()->Canvas()->Pixel(r.Width() / 2, r.Height() / 2));
      x = int(x + e->Object(k)->Width + 10 * s);
    }
    EXPECT_TRUE(e->Solved());
    EXPECT_EQ(e->Stat().LastRight(), 4);
    EXPECT_EQ(owner->scoreDraws, 2);
  }
}

TEST_F(LetterSearch, WrongLetterFramedRedUntilRestart) {
  auto e = Start(7);
  QuietSounds();
  EXPECT_FALSE(e->Choose(2, false));
  EXPECT_EQ(Reactions(), "b");
  EXPECT_EQ(e->Object(2)->frameState, FrameRed);
  EXPECT_TRUE(e->Object(2)->active);
  for (int k = 5; k <= 8; ++k) e->Choose(k, false);
  EXPECT_EQ(e->Object(2)->frameState, FrameRed);
  EXPECT_EQ(e->Stat().LastErrors(), 1);
  // Solved: a wrong letter gives nothing.
  QuietSounds();
  EXPECT_FALSE(e->Choose(3, false));
  EXPECT_EQ(Reactions(), "");
  EXPECT_EQ(e->Object(3)->frameState, FrameNone);
  EXPECT_EQ(e->Stat().LastErrors(), 1);

  owner->forwardStops = 0;
  e->Restart();
  EXPECT_EQ(owner->forwardStops, 1);
  EXPECT_EQ(e->Stat().TryCount(), 2);
  EXPECT_EQ(e->Stat().Abandoned(), 0);
  for (int k = 1; k < 9; ++k) {
    EXPECT_EQ(e->Object(k)->frameState, FrameNone) << k;
    EXPECT_TRUE(e->Object(k)->active) << k;
    EXPECT_EQ(e->Object(k)->screenRect.Left, e->SavedPlace(k).x);
    EXPECT_EQ(e->Object(k)->screenRect.Top, e->SavedPlace(k).y);
  }
  // The presented model stays visible and is an obstacle.
  EXPECT_TRUE(e->Object(0)->Visible);
  EXPECT_FALSE(e->Object(0)->active);
  VehicleAgainst(e->Object(0)->screenRect);
  TestMoveResult m = e->TestMove(0, 0);
  EXPECT_EQ(m.kind, -1);
  EXPECT_EQ(m.index, 0);
  // The road starts again at its first place.
  const TPoint road = e->RoadPlace();
  e->Choose(8, false);
  EXPECT_EQ(e->Object(8)->screenRect.Left, road.x);
}

TEST_F(LetterSearch, HintOnTheFirstTakeableTargetUntilSolved) {
  auto e = Start(4);
  e->Choose(5, false);
  e->Hint();
  e->Hint();
  EXPECT_EQ(e->Object(6)->frameState, FrameBlue);
  EXPECT_EQ(e->Stat().LastHints(), 2);
  for (int k : {6, 7, 8}) e->Choose(k, false);
  e->Hint();
  EXPECT_EQ(e->Stat().LastHints(), 2);
}

TEST_F(LetterSearch, LeaveAndComeBackTheRoadGoesOnWithoutAGap) {
  auto e = Start(5);
  e->Choose(5, false);
  const int next = e->RoadPlace().x;
  e->Leave(vehicle.get());
  for (int k = 0; k < 9; ++k) EXPECT_FALSE(e->Object(k)->Enabled) << k;
  EXPECT_FALSE(e->TaskSymbol()->Enabled);
  e->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(e->Object(k)->Enabled) << k;
  EXPECT_TRUE(e->TaskSymbol()->Enabled);
  EXPECT_EQ(e->Object(5)->screenRect.Top, e->RoadPlace().y);
  e->Choose(6, false);
  EXPECT_EQ(e->Object(6)->screenRect.Left, next);

  QuietSounds();
  e->TaskSymbol()->OnClick(e->TaskSymbol());
  ASSERT_EQ(platform::test::SoundRecords().size(), 1u);
  EXPECT_EQ(platform::test::SoundRecords()[0].file, "Data\\Res\\Snd\\Pol\\S15.snd");
  EXPECT_EQ(platform::test::SoundRecords()[0].outcome, platform::test::SoundOutcome::Played);
}

TEST_F(LetterSearch, SmallScreenSpacing) {
  Close();
  Open(800, 600);
  auto e = Start(6);
  const double s = ScreenScale;
  const int x = e->RoadPlace().x;
  e->Choose(5, false);
  e->Choose(6, false);
  EXPECT_EQ(e->Object(6)->screenRect.Left, int(x + e->Object(5)->Width + 10 * s));
  for (int k = 1; k < 9; ++k) {
    EXPECT_LT(e->SavedPlace(k).x, e->PlayArea().Right - 100 * s);
    EXPECT_LT(e->SavedPlace(k).y, e->PlayArea().Bottom - 100 * s);
  }
}

}  // namespace
