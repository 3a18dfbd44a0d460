// The roads of levels II to IV, at both screen sizes: one middle piece for each tile of the row
// for the order, the word from its letters and the missing sound, four for the searches that
// line their finds up on the road. Read from the scene as the pieces' own pictures: the left
// end, the middle pieces, the right end, and nothing beyond it.
#include <string>

#include "boards.h"
#include "widgets/_cgraf.h"

namespace {

using boards::Kind;
using boards::Type;

class Road : public boards::Table {
protected:
  // The middle pieces: one per tile of the row, four for a search.
  static int Middles(const CSuperSchemat& e) {
    if (auto* x = dynamic_cast<const CSchemat10*>(&e)) return x->LetterCount();
    if (auto* x = dynamic_cast<const CSchemat9*>(&e)) return x->RowCount();
    if (dynamic_cast<const CKolejnosc*>(&e)) return CKolejnosc::kTiles;
    return 4;
  }
  // The left end's left edge: after the task symbol for the order, 5 x scale before the first
  // slot for the word, as the build put it for the missing sound, at 300 x scale for a search.
  static int LeftEdge(const CSuperSchemat& e, int leftWidth) {
    if (auto* x = dynamic_cast<const CSchemat10*>(&e)) return int(x->FirstSlotX() - 5 * ScreenScale - leftWidth);
    if (auto* x = dynamic_cast<const CSchemat9*>(&e)) return x->Road().left;
    if (dynamic_cast<const CKolejnosc*>(&e)) return int(160 * ScreenScale);
    return int(300 * ScreenScale);
  }
  // Whether row `row` of `piece` shows on the scene from x on: every pixel, or only where its
  // mask is white.
  bool Shows(TBitmap& piece, TBitmap* mask, int x, int y, int row) {
    for (int i = 0; i < piece.Width(); ++i) {
      if (mask && mask->Canvas()->Pixel(i, row) != clWhite) continue;
      if (scene()->Pixel(x + i, y + row) != piece.Canvas()->Pixel(i, row)) return false;
    }
    return true;
  }
};

TEST_F(Road, MiddlePiecesForTheRow) {
  for (auto size : {exercisetest::ScreenSize{1024, 768}, exercisetest::ScreenSize{800, 600}}) {
    Resize(size.width, size.height);
    const std::string suffix = size.width == 800 ? "_s.xbi" : "_b.xbi";
    TBitmap left, leftMask, middle, right, rightMask;
    left.LoadFromFile(("Data/Res/lewo" + suffix).c_str());
    leftMask.LoadFromFile(("Data/Res/mlewo" + suffix).c_str());
    middle.LoadFromFile(("Data/Res/srodek" + suffix).c_str());
    right.LoadFromFile(("Data/Res/prawo" + suffix).c_str());
    rightMask.LoadFromFile(("Data/Res/mprawo" + suffix).c_str());
    for (const Kind& k : boards::AllKinds()) {
      if (k.type != Type::S1 && k.type != Type::S2 && k.type != Type::S9 && k.type != Type::S10 &&
          k.type != Type::S3_11 && k.type != Type::S17)
        continue;
      SCOPED_TRACE(std::string(k.what) + " at " + std::to_string(size.width));
      RandomSeed(uint64_t(5 + size.width));
      auto e = Make(k);
      Present(*e);
      const int n = Middles(*e);
      // On the bottom edge; beside the thinking symbol, on its top edge, for the word-group search.
      const int y = k.type == Type::S3_11 ? e->TaskSymbol()->Top : ScreenHeight - left.Height();
      const int x0 = LeftEdge(*e, left.Width());
      const int first = x0 + left.Width(), last = first + n * middle.Width();
      // The top rows of the road, above the tiles and their frames.
      for (int row : {1, 2}) {
        EXPECT_TRUE(Shows(left, &leftMask, x0, y, row)) << "row " << row << ": no left end at " << x0;
        for (int m = 0; m < n; ++m)
          EXPECT_TRUE(Shows(middle, nullptr, first + m * middle.Width(), y, row))
              << "row " << row << ": no middle piece " << m << " of " << n;
        EXPECT_TRUE(Shows(right, &rightMask, last, y, row)) << "row " << row << ": no right end at " << last;
        // Beyond the right end the board is bare.
        for (int x = last + right.Width(); x < last + right.Width() + middle.Width() && x < ScreenWidth; ++x)
          ASSERT_EQ(scene()->Pixel(x, y + row), background()->Pixel(x, y + row)) << "row " << row << " at " << x;
      }
    }
  }
}

}  // namespace
