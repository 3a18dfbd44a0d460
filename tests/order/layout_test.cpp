// With the generated pictures at 800x600 and 1024x768, the order, word and missing-sound boards
// keep their road and every tile on the screen, clear of the task symbol and of the game
// screen's button column, and the tiles on the board clear of the road.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercises/_schemat1.h"
#include "exercises/_schemat10.h"
#include "exercises/_schemat2.h"
#include "exercises/_schemat9.h"
#include "support.h"
#include "widgets/_cgraf.h"
#include "widgets/_ckarta.h"
#include "widgets/_literkicyferki.h"

namespace {

using ordertest::ExerciseBoard;
using ordertest::Inside;
using ordertest::Overlap;

class Layout : public ExerciseBoard {
protected:
  // Checks one tile with its frame on the board. The frames are loaded once per run, so the ring
  // is taken for the screen's own picture set.
  void Check(const std::string& what, const TRect& tile, const TRect& symbol) {
    SCOPED_TRACE(what);
    const int ring = ScreenWidth == 800 ? 8 : 10;
    const TRect r = Rect(tile.Left - ring, tile.Top - ring, tile.Right + ring, tile.Bottom + ring);
    EXPECT_TRUE(Inside(r, Rect(0, 0, ScreenWidth, ScreenHeight)))
        << r.Left << "," << r.Top << "-" << r.Right << "," << r.Bottom;
    EXPECT_FALSE(Overlap(r, symbol)) << r.Left << "," << r.Top;
    EXPECT_LT(r.Right, int(940 * ScreenScale));  // the buttons' column
  }
  void CheckRoad(const RoadPlace& road, const TRect& symbol) {
    EXPECT_GE(road.left, 0);
    EXPECT_LE(road.right, int(940 * ScreenScale));
    EXPECT_GE(road.left, symbol.Right);
    EXPECT_GE(road.top, 0);
  }
  // A tile on the board stays above the road (its frame may touch the road's top edge).
  static void AboveRoad(const TRect& r, const RoadPlace& road, const std::string& what) {
    EXPECT_LE(r.Bottom, road.top) << what << " " << r.Left << "," << r.Top << "-" << r.Right << "," << r.Bottom;
  }
};

TEST_F(Layout, BoardsFitBothScreens) {
  for (auto size : {exercisetest::ScreenSize{1024, 768}, exercisetest::ScreenSize{800, 600}}) {
    Close();
    Open(size.width, size.height);
    SCOPED_TRACE(std::to_string(size.width));
    RandomSeed(51);
    for (int n = 0; n < 5; ++n) {
      for (int level : {4, 8}) {
        CSchemat9 e(display(), background(), scene(), vehicle.get(), CWybor(1, int16_t(level), 7),
                    owner.get());
        e.Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
        const TRect symbol = e.TaskSymbol()->BoundsRect();
        CheckRoad(e.Road(), symbol);
        for (int i = 0; i < e.RowCount(); ++i) Check("S9 row " + std::to_string(i), e.RowTile(i)->screenRect, symbol);
        for (int i = 0; i < e.ChoiceCount(); ++i) {
          Check("S9 choice " + std::to_string(i), e.Choice(i)->screenRect, symbol);
          AboveRoad(e.Choice(i)->screenRect, e.Road(), "S9");
          EXPECT_FALSE(Overlap(e.Choice(i)->screenRect, e.PictureCard()->screenRect));
        }
        EXPECT_TRUE(Inside(e.PictureCard()->screenRect, Rect(0, 0, ScreenWidth, ScreenHeight)));
      }
      {
        CSchemat10 e(display(), background(), scene(), vehicle.get(), CWybor(1, 8, 4), owner.get());
        e.Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
        const TRect symbol = e.TaskSymbol()->BoundsRect();
        CheckRoad(e.Road(), symbol);
        for (int i = 0; i < e.LetterCount(); ++i) {
          Check("S10 letter " + std::to_string(i), e.Letter(i)->screenRect, symbol);
          AboveRoad(e.Letter(i)->screenRect, e.Road(), "S10");
          EXPECT_FALSE(Overlap(e.Letter(i)->screenRect, e.PictureCard()->screenRect));
        }
        // Every slot, with the letter in it, on the road.
        VehicleAway();
        for (int i = 0; i < e.LetterCount(); ++i) {
          e.Choose(i, false);
          Check("S10 slot " + std::to_string(i), e.Letter(i)->screenRect, symbol);
          EXPECT_GE(e.Letter(i)->screenRect.Left, e.Road().left);
          EXPECT_LE(e.Letter(i)->screenRect.Right, e.Road().right);
        }
      }
      for (bool letters : {false, true}) {
        std::unique_ptr<CKolejnosc> e;
        if (letters)
          e = std::make_unique<CSchemat2>(display(), background(), scene(), vehicle.get(), n % 2 == 0, true, owner.get());
        else
          e = std::make_unique<CSchemat1>(display(), background(), scene(), vehicle.get(), n % 2 == 0, false, owner.get());
        e->Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
        const TRect symbol = e->TaskSymbol()->BoundsRect();
        for (int i = 0; i < CKolejnosc::kTiles; ++i)
          if (i != e->FirstOfOrder()) AboveRoad(e->Tile(i)->screenRect, RoadPlace{0, ScreenHeight - int(130 * ScreenScale), 0}, "order");
        VehicleAway();
        while (!e->Solved()) e->Choose(e->Next(), false);
        for (int i = 0; i < CKolejnosc::kTiles; ++i) Check("order tile " + std::to_string(i), e->Tile(i)->screenRect, symbol);
      }
    }
  }
}

}  // namespace
