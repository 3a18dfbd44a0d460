// The missing sound on the real card, tiles, road and vehicle: the row of "gruszka" on the road
// with its gap, the choices by level and their wrong sounds by mask, the red copy into the gap,
// wrong choices, hints, the restart, leaving and coming back.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "exercises/_schemat9.h"
#include "support.h"
#include "widgets/_cgraf.h"
#include "widgets/_ckarta.h"
#include "widgets/_literkicyferki.h"

namespace {

using ordertest::ExerciseBoard;

class MissingSound : public ExerciseBoard {
protected:
  std::unique_ptr<CSchemat9> Make(int level = 8, int mask = 4) {
    return std::make_unique<CSchemat9>(display(), background(), scene(), vehicle.get(),
                                       CWybor(1, int16_t(level), int16_t(mask)), owner.get());
  }
};

// The row reads g, r, u, gap, k, a, one tile per middle piece, 5 x scale into the piece and
// 15 x scale below the road's top; the gap tile is the hidden "sz" and the gap place follows
// the road.
TEST_F(MissingSound, RowOnTheRoadWithItsGap) {
  for (auto size : {exercisetest::ScreenSize{1024, 768}, exercisetest::ScreenSize{800, 600}}) {
    Close();
    Open(size.width, size.height);
    RandomSeed(41);
    auto e = Make();
    EXPECT_EQ(std::string(e->Identifier()), "S9");
    EXPECT_EQ(e->RightSound(), 13);
    Present(*e, false);
    ASSERT_EQ(e->RowCount(), 6);
    EXPECT_EQ(e->GapIndex(), 3);
    const char* names[] = {"g", "r", "u", "sz", "k", "a"};
    const double s = ScreenScale;
    TBitmap left, middle;
    left.LoadFromFile(size.width == 800 ? "Data/Res/lewo_s.xbi" : "Data/Res/lewo_b.xbi");
    middle.LoadFromFile(size.width == 800 ? "Data/Res/srodek_s.xbi" : "Data/Res/srodek_b.xbi");
    const int pieces = e->Road().left + left.Width(), top = e->Road().top;
    for (int i = 0; i < 6; ++i) {
      const CLitCyf* t = e->RowTile(i);
      EXPECT_EQ(std::string(t->Name()), names[i]);
      EXPECT_EQ(t->screenRect.Left, int(pieces + i * middle.Width() + 5 * s)) << i;
      EXPECT_EQ(t->screenRect.Top, int(top + 15 * s)) << i;
      if (i == 3) {
        EXPECT_FALSE(t->Visible);
        EXPECT_EQ(t->code, 13);
      } else {
        EXPECT_TRUE(t->Visible);
        EXPECT_FALSE(t->active);
        EXPECT_EQ(t->code, -1);
        EXPECT_EQ(t->frameState, FrameGreen);
      }
    }
    EXPECT_EQ(e->GapPlace(), Point(e->RowTile(3)->screenRect.Left, e->RowTile(3)->screenRect.Top));
    EXPECT_EQ(e->Road().right, pieces + 6 * middle.Width() + left.Width());
    // The row blocks the vehicle like any untakeable object.
    const TRect r = e->RowTile(1)->screenRect;
    PlaceVehicle(r.Left + r.Width() / 2 - vehicle->Width() / 2, r.Top - vehicle->Height() - 1);
    EXPECT_EQ(e->TestMove(0, 3 * vehicle->Height() / 4).kind, -1);
  }
}

// Choices by level: 3 at level III, 5 at level IV; choice 0 the right sound. The wrong sounds
// by mask over many builds: the fixed ones at their places, the drawn ones from the mask's
// groups, no two alike and none of them sz.
TEST_F(MissingSound, WrongSoundsByMaskAndLevel) {
  const std::set<int> groupI = {1, 2, 3, 4, 5, 6, 7, 8}, groupII = {9, 10, 11, 12},
                      groupIII = {14, 15, 16, 17};
  auto join = [](std::initializer_list<std::set<int>> sets) {
    std::set<int> all;
    for (const auto& s : sets) all.insert(s.begin(), s.end());
    return all;
  };
  const struct {
    int mask, level;
    std::vector<int> fixed;  // choices 1, 2, ... that are fixed
    std::set<int> drawnFrom;
  } cases[] = {
      {4, 4, {}, groupIII},
      {4, 8, {}, groupIII},
      {5, 4, {1, 5}, {}},
      {5, 8, {1, 5}, join({groupI, groupIII})},
      {6, 4, {9}, join({groupII, groupIII})},
      {6, 8, {9}, join({groupII, groupIII})},
      {7, 4, {9, 5}, {}},
      {7, 8, {9, 5, 1}, join({groupI, groupII, groupIII})},
  };
  RandomSeed(42);
  for (const auto& c : cases) {
    SCOPED_TRACE("mask " + std::to_string(c.mask) + " level " + std::to_string(c.level));
    std::set<int> drawn;
    for (int n = 0; n < 25; ++n) {
      auto e = Make(c.level, c.mask);
      ASSERT_EQ(e->ChoiceCount(), c.level == 8 ? 5 : 3);
      EXPECT_EQ(std::string(e->Choice(0)->Name()), "sz");
      EXPECT_EQ(e->Choice(0)->code, 13);
      std::set<int> seen;
      for (int k = 0; k < e->ChoiceCount(); ++k) {
        const int sound = e->Choice(k)->code;
        EXPECT_TRUE(seen.insert(sound).second) << "repeated " << sound;
        EXPECT_EQ(std::string(e->Choice(k)->Name()), std::string(CSuperSchemat::SymbolName(sound)));
        if (k == 0) continue;
        EXPECT_NE(sound, 13);
        if (k <= int(c.fixed.size())) {
          EXPECT_EQ(sound, c.fixed[size_t(k - 1)]) << k;
        } else {
          EXPECT_TRUE(c.drawnFrom.count(sound)) << sound;
          drawn.insert(sound);
        }
      }
    }
    if (c.mask == 4 && c.level == 8) {
      EXPECT_EQ(drawn, groupIII);  // each of the four once
    }
  }
}

// The fixed cells of the table for the right sound sz, masks 1 to 3 included.
TEST(MissingSoundTable, FixedWrongSoundsForSz) {
  const struct {
    int mask;
    int choices[4];
  } cases[] = {{1, {9, 0, 0, 0}}, {2, {0, 0, 0, 0}}, {3, {9, 5, 0, 0}}, {4, {0, 0, 0, 0}},
               {5, {1, 5, 0, 0}}, {6, {9, 0, 0, 0}}, {7, {9, 5, 1, 0}}};
  for (const auto& c : cases)
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(CSchemat9::FixedWrongSound(c.mask, k, 13), c.choices[k - 1]) << c.mask << " " << k;
  // Cells the table leaves open are drawn.
  EXPECT_EQ(CSchemat9::FixedWrongSound(5, 1, 10), 0);
  EXPECT_EQ(CSchemat9::FixedWrongSound(6, 1, 3), 0);
}

// The right sound sends its red copy, green framed, into the gap and solves at once; the chosen
// tile waits out of sight; the copy blocks the vehicle. Afterwards no choice counts.
TEST_F(MissingSound, RightChoiceFillsTheGap) {
  RandomSeed(43);
  auto e = Make(8, 7);
  Present(*e, false);
  CLitCyf* right = e->Choice(0);
  const TRect place = right->screenRect;
  QuietSounds();
  EXPECT_TRUE(e->Choose(0, false));
  EXPECT_EQ(Reactions(), "g");
  EXPECT_TRUE(e->Solved());
  EXPECT_EQ(e->Stat().LastRight(), 1);
  EXPECT_EQ(owner->scoreDraws, 2);
  ASSERT_EQ(e->HeldTile(), right);
  EXPECT_FALSE(right->Visible);
  EXPECT_EQ(right->screenRect, place);
  CLitCyf* copy = e->Choice(0);
  EXPECT_EQ(std::string(copy->Name()), "sz_red");
  EXPECT_FALSE(copy->active);
  EXPECT_TRUE(copy->Visible);
  EXPECT_EQ(copy->frameState, FrameGreen);
  EXPECT_EQ(Point(copy->screenRect.Left, copy->screenRect.Top), e->GapPlace());
  const TRect g = copy->screenRect;
  PlaceVehicle(g.Left + g.Width() / 2 - vehicle->Width() / 2, g.Top - vehicle->Height() - 1);
  EXPECT_EQ(e->TestMove(0, 3 * vehicle->Height() / 4).kind, -1);
  for (int i = 0; i < e->ChoiceCount(); ++i) EXPECT_FALSE(e->Choose(i, false));
  e->Hint();
  EXPECT_EQ(e->Stat().LastErrors(), 0);
  EXPECT_EQ(e->Stat().LastHints(), 0);
  // Left and come back to: the gap shows the copy in its green frame, not the empty yellow one.
  e->Leave(vehicle.get());
  e->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
  const TRect f = copy->frameRect;
  TBitmap* green = CLitCyf::Frames[FrameGreen - 1].get();
  TBitmap* yellow = CLitCyf::Frames[FrameYellow - 1].get();
  ASSERT_TRUE(green && yellow);
  const int fx = f.Width() / 2, fy = 1;
  ASSERT_NE(green->Canvas()->Pixel(fx, fy), yellow->Canvas()->Pixel(fx, fy));
  EXPECT_EQ(scene()->Pixel(f.Left + fx, f.Top + fy), green->Canvas()->Pixel(fx, fy));
}

// Wrong sounds are framed red and counted at every touch, and stay takeable; a hint frames the
// right one in blue.
TEST_F(MissingSound, WrongChoicesAndHints) {
  RandomSeed(44);
  auto e = Make(4, 4);
  Present(*e, false);
  QuietSounds();
  EXPECT_FALSE(e->Choose(1, false));
  EXPECT_FALSE(e->Choose(1, false));
  EXPECT_FALSE(e->Choose(2, false));
  EXPECT_EQ(e->Stat().LastErrors(), 3);
  EXPECT_EQ(e->Choice(1)->frameState, FrameRed);
  EXPECT_TRUE(e->Choice(1)->active);
  EXPECT_EQ(Reactions().substr(0, 1), "b");
  e->Hint();
  e->Hint();
  EXPECT_EQ(e->Stat().LastHints(), 2);
  EXPECT_EQ(e->Choice(0)->frameState, FrameBlue);
  EXPECT_FALSE(e->Solved());
}

// Restarts: before the right choice the red frames go and the try counts as abandoned; after
// it the gap is empty again in its yellow frame and the board is the freshly prepared one,
// pixel for pixel; the right tile stands at its place, shown, without a frame.
TEST_F(MissingSound, RestartBeforeAndAfterTheRightChoice) {
  RandomSeed(45);
  auto e = Make(8, 5);
  e->Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
  TBitmap fresh;
  ordertest::CopyPicture(fresh, sceneBitmap);
  VehicleAway();
  e->Choose(2, false);
  e->Restart();
  EXPECT_EQ(e->Stat().Abandoned(), 1);
  EXPECT_EQ(e->Choice(2)->frameState, FrameNone);
  EXPECT_EQ(ordertest::FirstDifference(sceneBitmap, fresh), "");
  CLitCyf* right = e->Choice(0);
  e->Hint();
  EXPECT_TRUE(e->Choose(0, false));
  e->Restart();
  EXPECT_EQ(e->Stat().TryCount(), 3);
  EXPECT_EQ(e->Stat().Abandoned(), 1);
  EXPECT_EQ(e->HeldTile(), nullptr);
  ASSERT_EQ(e->Choice(0), right);
  EXPECT_TRUE(right->Visible);
  EXPECT_TRUE(right->active);
  EXPECT_EQ(right->frameState, FrameNone);
  EXPECT_EQ(Point(right->screenRect.Left, right->screenRect.Top),
            Point(e->BuiltPlace(0).x, e->BuiltPlace(0).y));
  vehicle->Erase();
  EXPECT_EQ(ordertest::FirstDifference(sceneBitmap, fresh), "");
  EXPECT_EQ(ordertest::FirstDifference(displayBitmap, sceneBitmap), "");
  EXPECT_TRUE(e->Choose(0, false));  // and it plays again
}

// The picture card blocks the vehicle before Begin shows it; Begin fades it in.
TEST_F(MissingSound, PictureCardBlocksBeforeBegin) {
  RandomSeed(46);
  auto e = Make(4, 4);
  Present(*e, false);
  CKarta* card = e->PictureCard();
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->Visible);
  const TRect r = card->screenRect;
  PlaceVehicle(r.Right + 1, r.Top + r.Height() / 2 - vehicle->Height() / 2);
  const TestMoveResult m = e->TestMove(-3 * vehicle->Width() / 4, 0);
  EXPECT_EQ(m.kind, -1);
  EXPECT_EQ(m.index, -1);
  e->Begin();
  EXPECT_TRUE(card->Visible);
  FinishFade(*e);
}

// Levels other than III and IV have no number of choices: the build fails with the error type.
TEST_F(MissingSound, OtherLevelsFailTheBuild) {
  const int tiles = CLitCyf::LiveCount, cards = CKarta::LiveCount;
  for (int level : {1, 2, 16}) {
    try {
      Make(level, 4);
      ADD_FAILURE() << level;
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 1);
    }
  }
  EXPECT_EQ(CLitCyf::LiveCount, tiles);
  EXPECT_EQ(CKarta::LiveCount, cards);
}

}  // namespace
