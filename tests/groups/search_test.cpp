// The word-group search on the real cards, road and vehicle: the words and places the build
// draws, the road beside the thinking symbol, members found onto the road, wrong cards framed
// red, the hinted card that moves, and the new try.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "exercises/_schemat3_11.h"
#include "groups.h"
#include "support/start_point.h"
#include "widgets/_cgraf.h"
#include "widgets/_losowanie.h"

namespace {

using level1a::ScriptedPlaces;
using groupstest::kMembers;
using groupstest::kOthers;
using groupstest::Name;

class WordGroupSearch : public groupstest::GroupBoard {
protected:
  std::unique_ptr<CSchemat3_11> Make(int levelWord = 2, int mask = 4) {
    return GroupBoard::Make<CSchemat3_11>(levelWord, mask);
  }
  std::unique_ptr<CSchemat3_11> Start(int levelWord = 2, int mask = 4) {
    auto e = Make(levelWord, mask);
    Present(*e);
    VehicleAway();
    return e;
  }
};

// Over seeds, masks and both level words: the model hidden in the symbol, the other four members
// as cards 1 to 4, four different other words as 5 to 8, and every card inside its bounds.
TEST_F(WordGroupSearch, CardsWordsAndPlaces) {
  const double s = ScreenScale;
  const double vw = vehicle->Width(), vh = vehicle->Height();
  const TRect area = Rect(35, 35, 920, 650);
  std::set<std::string> models2;
  for (int levelWord : {2, 4}) {
    for (int mask : level1a::kGameMasks) {
      for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(testing::Message() << levelWord << " " << mask << " " << seed);
        RandomSeed(uint64_t(seed * 31 + mask));
        auto e = Make(levelWord, mask);
        EXPECT_EQ(std::string(e->Identifier()), "S3_11");
        ASSERT_EQ(e->ObjectCount(), 9);
        const CKarta* model = e->Object(0);
        EXPECT_FALSE(model->active);
        EXPECT_FALSE(model->Visible);
        EXPECT_EQ(model->screenRect.Left, int(e->TaskSymbol()->Left + 15 * s));
        EXPECT_EQ(model->screenRect.Top, int(e->TaskSymbol()->Top + 15 * s));
        if (levelWord == 4) {
          EXPECT_EQ(Name(model), "warzywa");
        }
        models2.insert(levelWord == 2 ? Name(model) : "");
        std::set<std::string> members = {Name(model)}, others;
        for (int k = 1; k <= 8; ++k) {
          const CKarta* c = e->Object(k);
          EXPECT_TRUE(c->active && c->Visible);
          EXPECT_EQ(e->IsRight(k), k <= 4);
          EXPECT_TRUE((k <= 4 ? members : others).insert(Name(c)).second) << Name(c);
          const TRect r = c->screenRect;
          EXPECT_EQ(e->SavedPlace(k).x, r.Left);
          EXPECT_EQ(e->SavedPlace(k).y, r.Top);
          EXPECT_LT(r.Left, area.Right - 110 * s);
          EXPECT_LT(r.Top, int(ScreenHeight - 100 * s) - 110 * s);
          for (int i = 0; i < k; ++i) {
            const TRect o = e->Object(i)->screenRect;
            const double h = o.Height();
            EXPECT_TRUE(r.Left <= o.Left - 1.3 * vw - h - 1 || r.Left >= o.Right + 1.3 * vw + 1 ||
                        r.Top <= o.Top - 1.3 * vh - h - 1 || r.Top >= o.Bottom + 1.3 * vh + 1)
                << k << " near " << i;
          }
        }
        EXPECT_EQ(members, kMembers);
        EXPECT_EQ(others.size(), 4u);
        for (const auto& w : others) EXPECT_TRUE(kOthers.count(w)) << w;
      }
    }
  }
  models2.erase("");
  EXPECT_EQ(models2, kMembers);
}

// Beside an earlier card 1.3 vehicle sizes (+1) are kept on every side (1.1 would let the
// closer points through).
TEST_F(WordGroupSearch, PlacementClearance) {
  const double vw = vehicle->Width(), vh = vehicle->Height();
  const int x1 = 400, y1 = 300;
  const int h = 90;  // the cards' height
  const int above = int(std::floor(y1 - 1.3 * vh - h - 1));
  const int right = int(std::ceil(x1 + h + 1.3 * vw + 1));
  // Card 2: a pixel too close above card 1, then just far enough. Card 3: a pixel too close to
  // the right of card 1, then far enough.
  ScriptedPlaces script({x1, y1, x1, above + 1, x1, above, right - 1, y1, right, y1});
  auto e = Make();
  EXPECT_EQ(e->Object(1)->screenRect.Top, y1);
  EXPECT_EQ(e->Object(2)->screenRect.Top, above);
  EXPECT_EQ(e->Object(3)->screenRect.Left, right);
  EXPECT_EQ(e->Object(3)->screenRect.Top, y1);
}

// At both picture sizes: the road's top on the symbol's, its first place 10 x scale right of
// the left end; members found in any order line up 10 x scale apart.
TEST_F(WordGroupSearch, MembersGoOntoTheRoadBesideTheSymbol) {
  for (int width : {1024, 800}) {
    SCOPED_TRACE(width);
    Close();
    Open(width, width * 3 / 4);
    owner->scoreDraws = 0;
    const double s = ScreenScale;
    auto e = Start();
    TBitmap leftEnd;
    leftEnd.LoadFromFile(width == 800 ? "Data\\Res\\lewo_s.xbi" : "Data\\Res\\lewo_b.xbi");
    const TPoint road = e->RoadPlace();
    EXPECT_EQ(road.x, int(int(300 * s) + leftEnd.Width() + 10 * s));
    EXPECT_EQ(road.y, int(e->TaskSymbol()->Top + 15 * s));
    EXPECT_TRUE(e->Object(0)->Visible);

    int x = road.x;
    for (int k : {3, 1, 4, 2}) {
      SCOPED_TRACE(k);
      QuietSounds();
      const bool solvedNow = e->Choose(k, false);
      EXPECT_EQ(solvedNow, k == 2);
      const CKarta* c = e->Object(k);
      EXPECT_FALSE(c->active);
      EXPECT_EQ(c->frameState, FrameNone);  // no green frame
      EXPECT_EQ(c->screenRect.Left, x);
      EXPECT_EQ(c->screenRect.Top, road.y);
      x = int(x + c->Width + 10 * s);
      // The solving choice asks for the praise twice and counts one more right choice.
      EXPECT_EQ(Reactions(), k == 2 ? "gg" : "g");
    }
    EXPECT_TRUE(e->Solved());
    EXPECT_EQ(e->Stat().LastRight(), 5);
    EXPECT_EQ(owner->scoreDraws, 2);  // the set-up's and the solve's
  }
}

// A wrong card turns red and stays takeable; the model, a card on the road and, once solved, any
// card are not judged.
TEST_F(WordGroupSearch, WhatIsJudgedAndWhatIsNot) {
  auto e = Start();
  QuietSounds();
  for (int n = 1; n <= 2; ++n) EXPECT_FALSE(e->Choose(6, false));
  EXPECT_EQ(e->Stat().LastErrors(), 2);
  EXPECT_EQ(e->Object(6)->frameState, FrameRed);
  EXPECT_TRUE(e->Object(6)->active);

  e->Choose(1, false);
  const TRect onRoad = e->Object(1)->screenRect;
  const TRect model = e->Object(0)->screenRect;
  QuietSounds();
  EXPECT_FALSE(e->Choose(1, false));
  EXPECT_FALSE(e->Choose(0, false));
  EXPECT_EQ(e->Object(1)->screenRect, onRoad);
  EXPECT_EQ(e->Object(0)->screenRect, model);
  EXPECT_EQ(e->FoundCount(), 1);
  EXPECT_EQ(e->Stat().LastRight(), 1);
  EXPECT_EQ(e->Stat().LastErrors(), 2);
  EXPECT_EQ(Reactions(), "");

  for (int k : {2, 3, 4}) e->Choose(k, false);
  ASSERT_TRUE(e->Solved());
  QuietSounds();
  EXPECT_FALSE(e->Choose(7, false));
  EXPECT_EQ(e->Object(7)->frameState, FrameNone);
  EXPECT_EQ(e->Stat().LastErrors(), 2);
  EXPECT_EQ(Reactions(), "");
}

// The hint frames the first takeable member; chosen, the card takes its frame to the road and
// leaves the board where it stood as clean as an unhinted card does.
TEST_F(WordGroupSearch, HintedCardTakesItsFrameAlong) {
  for (bool hinted : {false, true}) {
    SCOPED_TRACE(hinted);
    auto e = Start();
    e->Choose(1, false);
    if (hinted) {
      e->Hint();
      e->Hint();
      EXPECT_EQ(e->Stat().LastHints(), 2);
      EXPECT_EQ(e->Object(2)->frameState, FrameBlue);
    }
    const TRect ring = e->Object(2)->frameRect;
    e->Choose(2, false);
    EXPECT_EQ(e->Object(2)->frameState, hinted ? FrameBlue : FrameNone);
    // Where the card stood the display shows the clean board.
    EXPECT_EQ(Pixels(ring), [&] {
      std::vector<TColor> p;
      for (int y = ring.Top; y < ring.Bottom; ++y)
        for (int x = ring.Left; x < ring.Right; ++x) p.push_back(background()->Pixel(x, y));
      return p;
    }()) << "a frame ring stayed behind";
    // On the road the blue ring is drawn around it.
    if (hinted) {
      const TRect at = e->Object(2)->frameRect;
      TBitmap* blue = CKarta::Frames[FrameBlue - 1].get();
      ASSERT_NE(blue, nullptr);
      int ringPixels = 0, drawn = 0;
      for (int y = 0; y < blue->Height(); ++y)
        for (int x = 0; x < blue->Width(); ++x) {
          const TColor c = blue->Canvas()->Pixel(x, y);
          if (c == clWhite) continue;
          ++ringPixels;
          drawn += display()->Pixel(at.Left + x, at.Top + y) == c;
        }
      EXPECT_GT(ringPixels, 0);
      EXPECT_EQ(drawn, ringPixels);
    }
    e->Hint();
    EXPECT_EQ(e->Object(3)->frameState, FrameBlue);
  }
}

// The vehicle starts inside the play area (its size in pixels) and on one side of every card,
// the model and cards on the road included, keeps a gap of 0.1 of its size + 1 pixel; the
// start draws are aimed beside each card in turn, the model's narrow strip above the road too.
TEST_F(WordGroupSearch, StartPointKeepsAGapBesideEveryCard) {
  const double vw = vehicle->Width(), vh = vehicle->Height();
  RandomSeed(23);
  auto e = Start();
  auto check = [&] {
    std::vector<starttest::Object> cards;
    for (int k = 0; k < 9; ++k)
      cards.push_back({k == 0 ? "the model" : "card " + std::to_string(k), e->Object(k)->screenRect});
    const starttest::Judge judge(e->PlayArea(), int(vw), int(vh), starttest::Tenth(int(vw), int(vh)), cards);
    EXPECT_EQ(judge.CheckStarts([&] { return e->StartPosition(vehicle.get()); }, "S3_11"), 9);
    for (int n = 0; n < 100; ++n) {
      const TPoint p = e->StartPosition(vehicle.get());
      const TRect a = e->PlayArea();
      ASSERT_TRUE(a.Left < p.x && p.x < a.Right - vw && a.Top < p.y && p.y < a.Bottom - vh);
      for (int k = 0; k < 9; ++k) {
        const TRect r = e->Object(k)->screenRect;
        ASSERT_FALSE(r.Left - 1.1 * vw - 1 < p.x && p.x < r.Right + 0.1 * vw + 1 &&
                     r.Top - 1.1 * vh - 1 < p.y && p.y < r.Bottom + 0.1 * vh + 1)
            << p.x << "," << p.y << " card " << k;
      }
    }
  };
  check();
  e->Choose(1, false);
  e->Choose(2, false);
  check();
  // At the edge of the gap right of a card: one pixel closer is refused.
  StartRule rule;
  rule.scaledVehicle = false;
  rule.clearance = StartRule::Gap;
  const TRect r = Rect(400, 200, 490, 290);
  const int x = int(std::ceil(r.Right + 0.1 * vw + 1));
  EXPECT_TRUE(StartPointFree(x, 240, e->PlayArea(), *vehicle, {r}, rule));
  EXPECT_FALSE(StartPointFree(x - 1, 240, e->PlayArea(), *vehicle, {r}, rule));
}

TEST_F(WordGroupSearch, RestartBringsEveryCardBack) {
  auto e = Start();
  const TPoint road = e->RoadPlace();
  e->Hint();
  e->Choose(1, false);
  e->Choose(6, false);
  owner->forwardStops = 0;
  e->Restart();
  EXPECT_EQ(owner->forwardStops, 1);
  EXPECT_EQ(e->Stat().TryCount(), 2);
  EXPECT_EQ(e->Stat().Abandoned(), 1);
  for (int k = 1; k <= 8; ++k) {
    EXPECT_TRUE(e->Object(k)->active) << k;
    EXPECT_EQ(e->Object(k)->frameState, FrameNone) << k;
    EXPECT_EQ(e->Object(k)->screenRect.Left, e->SavedPlace(k).x) << k;
    EXPECT_EQ(e->Object(k)->screenRect.Top, e->SavedPlace(k).y) << k;
  }
  EXPECT_EQ(e->RoadPlace(), road);
  // The presented model stays an untakeable obstacle.
  EXPECT_TRUE(e->Object(0)->Visible);
  VehicleAgainst(e->Object(0)->screenRect);
  const TestMoveResult m = e->TestMove(0, 0);
  EXPECT_EQ(m.index, 0);
  EXPECT_EQ(m.kind, -1);
  EXPECT_FALSE(e->Choose(0, false));
}

}  // namespace
