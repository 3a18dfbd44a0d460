// Number words and letters in order on the real tiles, road and vehicle: the values and the
// order by class and flags, the first tile on the road, right and wrong choices, hints, the
// restart back to a freshly prepared board, leaving and coming back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercises/_schemat1.h"
#include "exercises/_schemat2.h"
#include "support.h"
#include "widgets/_cgraf.h"
#include "widgets/_literkicyferki.h"

namespace {

using ordertest::ExerciseBoard;

class Order : public ExerciseBoard {
protected:
  std::unique_ptr<CKolejnosc> Make(bool letters, bool ascending, bool set) {
    if (letters)
      return std::make_unique<CSchemat2>(display(), background(), scene(), vehicle.get(), set,
                                         ascending, owner.get());
    return std::make_unique<CSchemat1>(display(), background(), scene(), vehicle.get(), set,
                                       ascending, owner.get());
  }
  // The tile that is expected next.
  static int Expected(const CKolejnosc& e) { return e.Next(); }
  static std::string Name(const CKolejnosc& e, int i) { return e.Tile(i)->Name().c_str(); }
};

// The order of each class and pair of flags: the tile that starts on the road and the names the
// child must take after it, in that order; only the last right choice solves.
TEST_F(Order, SequencesByClassAndFlags) {
  const struct {
    bool letters, ascending, set;
    const char* id;
    std::vector<std::string> order;
  } cases[] = {
      {false, true, false, "S1a", {"jeden", "dwa", "trzy", "cztery", "piec", "szesc"}},
      {false, false, false, "S1b", {"szesc", "piec", "cztery", "trzy", "dwa", "jeden"}},
      {false, true, true, "S1a", {"zero", "jeden", "trzy", "piec", "siedem", "dziewiec"}},
      {false, false, true, "S1b", {"dziewiec", "siedem", "piec", "trzy", "jeden", "zero"}},
      {true, true, false, "S2a", {"b", "c", "d", "e", "f", "g"}},
      {true, false, false, "S2b", {"g", "f", "e", "d", "c", "b"}},
      {true, true, true, "S2a", {"b", "d", "f", "h", "j", "l"}},
      {true, false, true, "S2b", {"l", "j", "h", "f", "d", "b"}},
  };
  RandomSeed(11);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + (c.set ? " set" : ""));
    auto e = Make(c.letters, c.ascending, c.set);
    EXPECT_EQ(std::string(e->Identifier()), c.id);
    Present(*e, false);
    // The first of the order stands on the road's first place, untakeable.
    const double s = ScreenScale;
    TBitmap left;
    left.LoadFromFile("Data/Res/lewo_b.xbi");
    const int first = e->FirstOfOrder();
    EXPECT_EQ(Name(*e, first), c.order[0]);
    EXPECT_FALSE(e->Tile(first)->active);
    EXPECT_EQ(e->Tile(first)->screenRect.Left, int(int(160 * s) + left.Width() + 10 * s));
    EXPECT_EQ(e->Tile(first)->screenRect.Top, int(ScreenHeight - left.Height() + 15 * s));
    int roadX = e->Tile(first)->screenRect.Right + int(10 * s);
    for (size_t k = 1; k < c.order.size(); ++k) {
      const int i = Expected(*e);
      ASSERT_EQ(Name(*e, i), c.order[k]);
      ASSERT_TRUE(e->Tile(i)->active);
      const bool solvedNow = e->Choose(i, false);
      EXPECT_EQ(solvedNow, k + 1 == c.order.size());
      EXPECT_FALSE(e->Tile(i)->active);
      EXPECT_EQ(e->Tile(i)->screenRect.Left, roadX);
      EXPECT_EQ(e->Tile(i)->frameState, FrameNone);  // no green frame of its own
      roadX = int(roadX + e->Tile(i)->Width + 10 * s);
    }
    EXPECT_TRUE(e->Solved());
    EXPECT_EQ(e->Stat().LastRight(), 5);
    EXPECT_EQ(owner->scoreDraws, 2);  // the set-up's and the solve's
    owner->scoreDraws = 0;
    // Solved: no choice counts or solves again.
    for (int i = 0; i < CKolejnosc::kTiles; ++i) EXPECT_FALSE(e->Choose(i, false));
    EXPECT_EQ(e->Stat().LastRight(), 5);
    EXPECT_EQ(e->Stat().LastErrors(), 0);
    EXPECT_EQ(owner->scoreDraws, 0);
  }
}

// A wrong tile is framed red and counted at every touch, and stays takeable; the next right
// choice takes the red frame away. Hints frame the tile expected next in blue and count, but
// not once solved.
TEST_F(Order, WrongTilesAndHints) {
  RandomSeed(5);
  auto e = Make(true, false, true);  // S2b: l on the road, then j
  Present(*e, false);
  const int wrong = 0;  // b: last in the descending order
  QuietSounds();
  for (int n = 0; n < 3; ++n) EXPECT_FALSE(e->Choose(wrong, false));
  EXPECT_EQ(e->Stat().LastErrors(), 3);
  EXPECT_EQ(e->Tile(wrong)->frameState, FrameRed);
  EXPECT_TRUE(e->Tile(wrong)->active);
  EXPECT_EQ(Reactions().substr(0, 1), "b");
  e->Hint();
  e->Hint();
  EXPECT_EQ(e->Stat().LastHints(), 2);
  EXPECT_EQ(e->Tile(4)->frameState, FrameBlue);  // j
  EXPECT_EQ(e->Tile(3)->frameState, FrameNone);
  EXPECT_FALSE(e->Choose(4, false));
  EXPECT_EQ(e->Tile(wrong)->frameState, FrameNone);
  EXPECT_EQ(e->Tile(4)->frameState, FrameNone);
  while (!e->Solved()) e->Choose(e->Next(), false);
  e->Hint();
  EXPECT_EQ(e->Stat().LastHints(), 2);
  for (int i = 0; i < CKolejnosc::kTiles; ++i) EXPECT_NE(e->Tile(i)->frameState, FrameBlue);
}

// After a restart the board is the freshly prepared one again, pixel for pixel, also where
// tiles stood on the bare board beside a short road: every tile back at its saved place, the
// first of the order on the road, next back at the start, the unsolved try abandoned.
TEST_F(Order, RestartGivesTheFreshlyPreparedBoard) {
  for (bool letters : {false, true}) {
    SCOPED_TRACE(letters ? "S2" : "S1");
    ordertest::NarrowRoad road(30);
    RandomSeed(letters ? 3 : 4);
    auto e = Make(letters, true, false);
    e->Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
    TBitmap freshScene, freshDisplay;
    ordertest::CopyPicture(freshScene, sceneBitmap);
    ordertest::CopyPicture(freshDisplay, displayBitmap);
    VehicleAway();
    for (int k = 0; k < 3; ++k) e->Choose(e->Next(), false);
    e->Choose(CKolejnosc::kTiles - 1, false);  // a wrong one, framed red
    ASSERT_EQ(e->Tile(CKolejnosc::kTiles - 1)->frameState, FrameRed);
    e->Hint();
    const int stops = owner->forwardStops;
    e->Restart();
    EXPECT_EQ(e->Next(), 1);
    EXPECT_EQ(owner->forwardStops, stops + 1);
    EXPECT_EQ(e->Stat().TryCount(), 2);
    EXPECT_EQ(e->Stat().Abandoned(), 1);
    for (int i = 0; i < CKolejnosc::kTiles; ++i) {
      EXPECT_EQ(e->Tile(i)->active, i != 0) << i;
      EXPECT_EQ(e->Tile(i)->frameState, FrameNone) << i;
      if (i != 0) {
        EXPECT_EQ(e->Tile(i)->screenRect.Left, e->SavedPlace(i).x) << i;
      }
    }
    vehicle->Erase();
    EXPECT_EQ(ordertest::FirstDifference(sceneBitmap, freshScene), "");
    EXPECT_EQ(ordertest::FirstDifference(displayBitmap, freshDisplay), "");
    // And it plays through again.
    while (!e->Solved()) e->Choose(e->Next(), false);
    e->Restart();
    EXPECT_EQ(e->Stat().Abandoned(), 1);  // a solved try is not abandoned
    e.reset();
  }
}

// Leaving and coming back keeps the tiles where they were and the road place where the found
// tiles brought it.
TEST_F(Order, LeaveAndComeBack) {
  RandomSeed(8);
  auto e = Make(false, false, false);  // S1b
  Present(*e, false);
  e->Choose(e->Next(), false);
  e->Choose(e->Next(), false);
  const TPoint road = e->RoadPlace();
  e->Leave(vehicle.get());
  for (int i = 0; i < CKolejnosc::kTiles; ++i) EXPECT_FALSE(e->Tile(i)->Enabled);
  e->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
  EXPECT_EQ(e->RoadPlace(), road);
  EXPECT_EQ(e->Tile(CKolejnosc::kTiles - 1)->screenRect.Top, e->Tile(4)->screenRect.Top);
  for (int i = 0; i < CKolejnosc::kTiles; ++i) EXPECT_TRUE(e->Tile(i)->Enabled);
  const int i = e->Next();
  e->Choose(i, false);
  EXPECT_EQ(e->Tile(i)->screenRect.Left, road.x);
}

// The placement keeps the tiles above the road line, 1.3 vehicle sizes apart, and the start
// point keeps the vehicle's box off every tile's box, at both screen sizes.
TEST_F(Order, PlacementAndStartPoint) {
  for (auto size : {exercisetest::ScreenSize{1024, 768}, exercisetest::ScreenSize{800, 600}}) {
    Close();
    Open(size.width, size.height);
    const double s = ScreenScale, vw = vehicle->Width(), vh = vehicle->Height();
    RandomSeed(21);
    for (int n = 0; n < 10; ++n) {
      for (bool letters : {false, true}) {
        auto e = Make(letters, n % 2 == 0, n % 3 == 0);
        const CLitCyf* t0 = e->Tile(0);
        const double line = ScreenHeight - (letters ? 10 * s : 0) - t0->Height;
        const double bound = letters ? line - t0->Width - 5 * s : line - 110 * s;
        for (int i = 0; i < CKolejnosc::kTiles; ++i) {
          const TRect r = e->Tile(i)->screenRect;
          EXPECT_LT(r.Top, bound);
          EXPECT_LT(r.Left, e->PlayArea().Right - 110 * s);
          for (int j = 0; j < i; ++j)
            EXPECT_TRUE(level1a::Clear(r, e->Tile(j)->screenRect, vw, vh, 1.3, 1.3)) << i << " " << j;
        }
        e->Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
        const TPoint p = e->StartPosition(vehicle.get());
        const TRect v = Rect(p.x, p.y, p.x + int(vw), p.y + int(vh));
        for (int i = 0; i < CKolejnosc::kTiles; ++i) {
          const TRect r = e->Tile(i)->screenRect;
          EXPECT_FALSE(v.Left <= r.Right && v.Right >= r.Left && v.Top <= r.Bottom && v.Bottom >= r.Top) << i;
        }
      }
    }
  }
}

// The names of values outside the tables.
TEST(OrderNames, OutsideTheTables) {
  EXPECT_EQ(std::string(CKolejnosc::DigitName(10)), "");
  EXPECT_EQ(std::string(CKolejnosc::DigitName(-1)), "");
  EXPECT_EQ(std::string(CKolejnosc::LetterName(22)), "z");
  EXPECT_EQ(std::string(CKolejnosc::LetterName(16)), "r");
  EXPECT_EQ(std::string(CKolejnosc::LetterName(23)), "-");
}

}  // namespace
