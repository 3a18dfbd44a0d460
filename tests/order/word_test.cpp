// The word from its letters on the real card, tiles, road and vehicle: the letters of "gruszka"
// in order into their slots, the picture card over the task symbol, wrong letters, hints, the
// restart and the rebuild.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "exercises/_schemat10.h"
#include "support.h"
#include "widgets/_cgraf.h"
#include "widgets/_ckarta.h"
#include "widgets/_literkicyferki.h"

namespace {

using ordertest::ExerciseBoard;

class Word : public ExerciseBoard {
protected:
  std::unique_ptr<CSchemat10> Make(int mask = 4) {
    return std::make_unique<CSchemat10>(display(), background(), scene(), vehicle.get(),
                                        CWybor(1, 8, int16_t(mask)), owner.get());
  }
  static std::vector<std::string> Names(const CSchemat10& e) {
    std::vector<std::string> n;
    for (int i = 0; i < e.LetterCount(); ++i) n.push_back(e.Letter(i)->Name().c_str());
    return n;
  }
};

// "gruszka" gives six letters with the red sz, six slots on six middle pieces; they are taken
// in the order of the word, each into the next slot in a green frame, and only the sixth
// solves.
TEST_F(Word, LettersOfTheWordIntoTheirSlotsInOrder) {
  RandomSeed(31);
  auto e = Make();
  EXPECT_EQ(std::string(e->Identifier()), "S10");
  EXPECT_EQ(Names(*e), (std::vector<std::string>{"g", "r", "u", "sz_red", "k", "a"}));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(e->Letter(i)->code, i + 1);
  Present(*e, false);
  TBitmap middle;
  middle.LoadFromFile("Data/Res/srodek_b.xbi");
  EXPECT_EQ(e->Road().right - e->Road().left,
            2 * 40 + 6 * middle.Width());  // two ends of 40 and six middle pieces
  const double s = ScreenScale;
  int slot = e->FirstSlotX();
  QuietSounds();
  for (int k = 0; k < 6; ++k) {
    ASSERT_TRUE(e->IsRight(k));
    for (int j = k + 1; j < 6; ++j) EXPECT_FALSE(e->IsRight(j));
    EXPECT_EQ(e->Choose(k, false), k == 5);
    EXPECT_EQ(e->Letter(k)->screenRect.Left, slot);
    EXPECT_EQ(e->Letter(k)->screenRect.Top, e->SlotLine());
    EXPECT_EQ(e->Letter(k)->frameState, FrameGreen);
    EXPECT_FALSE(e->Letter(k)->active);
    slot = int(slot + e->Letter(k)->Width + 10 * s);
  }
  EXPECT_TRUE(e->Solved());
  EXPECT_EQ(e->Stat().LastRight(), 6);
  EXPECT_EQ(Reactions(), "gggggg");
  EXPECT_TRUE(e->Stat().Running());  // the timing of the try goes on
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(e->Choose(i, false));
  EXPECT_EQ(e->Stat().LastErrors(), 0);
}

// The picture card lies hidden over the task symbol and blocks the vehicle before Begin shows
// it; Begin fades it in.
TEST_F(Word, PictureCardBlocksBeforeAndAfterBegin) {
  RandomSeed(32);
  auto e = Make();
  Present(*e, false);
  CKarta* card = e->PictureCard();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(std::string(card->Word().word), "gruszka");
  EXPECT_FALSE(card->Visible);
  EXPECT_EQ(card->screenRect.Left, e->TaskSymbol()->Left + int(15 * ScreenScale));
  const TRect r = card->screenRect;
  PlaceVehicle(r.Right + 1, r.Top + r.Height() / 2 - vehicle->Height() / 2);
  TestMoveResult m = e->TestMove(-3 * vehicle->Width() / 4, 0);
  EXPECT_EQ(m.kind, -1);
  EXPECT_EQ(m.index, -1);
  e->Begin();
  EXPECT_TRUE(card->Visible);
  FinishFade(*e);
  m = e->TestMove(-3 * vehicle->Width() / 4, 0);
  EXPECT_EQ(m.kind, -1);
  // The start point keeps off the card.
  for (int n = 0; n < 20; ++n) {
    const TPoint p = e->StartPosition(vehicle.get());
    EXPECT_FALSE(ordertest::Overlap(Rect(p.x, p.y, p.x + vehicle->Width(), p.y + vehicle->Height()), r));
  }
}

// A wrong letter is framed red and counted at every touch; the next right letter clears it. A
// hint frames the letter of the next slot, or its twin still on the board, never one placed.
TEST_F(Word, WrongLettersAndHints) {
  RandomSeed(33);
  auto e = Make();
  Present(*e, false);
  EXPECT_FALSE(e->Choose(2, false));
  EXPECT_FALSE(e->Choose(2, false));
  EXPECT_EQ(e->Stat().LastErrors(), 2);
  EXPECT_EQ(e->Letter(2)->frameState, FrameRed);
  EXPECT_TRUE(e->Letter(2)->active);
  e->Hint();
  EXPECT_EQ(e->Letter(0)->frameState, FrameBlue);
  e->Choose(0, false);
  EXPECT_EQ(e->Letter(2)->frameState, FrameNone);
  EXPECT_EQ(e->Letter(0)->frameState, FrameGreen);
  e->Hint();
  e->Hint();
  EXPECT_EQ(e->Stat().LastHints(), 3);
  EXPECT_EQ(e->Letter(1)->frameState, FrameBlue);
  while (!e->Solved()) e->Choose(e->Next() - 1, false);
  e->Hint();
  EXPECT_EQ(e->Stat().LastHints(), 3);
}

// A restart after three letters: the slots empty again with their green frames, the board as
// freshly prepared pixel for pixel (also beside a short road), next back at 1, one try
// abandoned, the card still shown.
TEST_F(Word, RestartAfterThreeLetters) {
  ordertest::NarrowRoad road(30);
  RandomSeed(34);
  auto e = Make();
  e->Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
  TBitmap freshScene;
  ordertest::CopyPicture(freshScene, sceneBitmap);
  VehicleAway();
  e->Begin();
  FinishFade(*e);
  // The card as shown, for the comparison.
  e->PictureCard()->Draw();
  ordertest::CopyPicture(freshScene, sceneBitmap);
  for (int k = 0; k < 3; ++k) e->Choose(k, false);
  e->Choose(5, false);
  e->Restart();
  EXPECT_EQ(e->Next(), 1);
  EXPECT_EQ(e->Stat().TryCount(), 2);
  EXPECT_EQ(e->Stat().Abandoned(), 1);
  EXPECT_TRUE(e->PictureCard()->Visible);
  for (int i = 0; i < e->LetterCount(); ++i) {
    EXPECT_TRUE(e->Letter(i)->active);
    EXPECT_EQ(e->Letter(i)->frameState, FrameNone);
    EXPECT_EQ(e->Letter(i)->screenRect.Left, e->SavedPlace(i).x);
  }
  vehicle->Erase();
  EXPECT_EQ(ordertest::FirstDifference(sceneBitmap, freshScene), "");
  EXPECT_EQ(ordertest::FirstDifference(displayBitmap, sceneBitmap), "");
  for (int k = 0; k < 6; ++k) EXPECT_EQ(e->Choose(k, false), k == 5);
}

// A placement that runs out of draws builds everything again, the picture card included, and
// nothing of the failed build stays alive.
TEST_F(Word, RebuildFreesTheFailedBuild) {
  RandomSeed(35);
  const int cards = CKarta::LiveCount, tiles = CLitCyf::LiveCount;
  {
    int draws = 0;
    exercises::test::SetPlacementDraws([&draws](int n) { return ++draws <= 2 * 999 ? 0 : random(n); });
    auto e = Make();
    exercises::test::SetPlacementDraws(nullptr);
    EXPECT_EQ(e->LetterCount(), 6);
    EXPECT_EQ(CKarta::LiveCount, cards + 1);
    EXPECT_EQ(CLitCyf::LiveCount, tiles + 6);
  }
  EXPECT_EQ(CKarta::LiveCount, cards);
  EXPECT_EQ(CLitCyf::LiveCount, tiles);
}

}  // namespace
