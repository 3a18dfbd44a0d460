// Bitmap layout and the canvas operations: clipping, copy modes, transparency, pixels.
#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/graphics.h"

namespace {

// The fill colour stays in the canvas's brush, so a caller that paints another colour must set the
// brush again first.
std::unique_ptr<TBitmap> Filled(int w, int h, TColor c) {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(w, h);
  b->Canvas()->Brush->Color = c;
  b->Canvas()->FillRect(Rect(0, 0, w, h));
  return b;
}

// Every pixel of b equal to c inside r and to outside elsewhere.
::testing::AssertionResult Region(TBitmap& b, const TRect& r, TColor inside, TColor outside) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      // Right and bottom are exclusive. Rect(0, 2, 3, 4) means columns 0 to 2 and rows 2 to 3, and
      // Rect(0, 0, 0, 0) holds no pixel, so with it the whole picture must have the outside
      // colour.
      const bool in = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      const TColor want = in ? inside : outside;
      const TColor got = b.Canvas()->Pixels[x][y];
      if (got != want)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << got
                                             << ", expected " << want;
    }
  return ::testing::AssertionSuccess();
}

TEST(Bitmap, RowLayoutIsBgrPaddedToFourBytes) {
  // The widths cover every remainder of w * 3 divided by 4: 4 and 76 need no padding, 1, 5 and
  // 1023 leave 3, 3 and 1 bytes over, and 2 leaves 2.
  for (int w : {1, 2, 3, 4, 5, 76, 1023}) {
    TBitmap b;
    b.SetSize(w, 3);
    // Integer division rounds up to a multiple of four: width 2 has 6 bytes, and (6 + 3) / 4 * 4
    // is 8.
    EXPECT_EQ(b.RowBytes(), (w * 3 + 3) / 4 * 4) << w;
    // The distance is positive, so rows lie in memory from top to bottom without gaps, unlike the
    // usual bottom-up BMP file.
    EXPECT_EQ(b.ScanLine(1) - b.ScanLine(0), b.RowBytes()) << w;
    EXPECT_EQ(b.ScanLine(2) - b.ScanLine(1), b.RowBytes()) << w;
    for (int i = w * 3; i < b.RowBytes(); ++i) EXPECT_EQ(b.ScanLine(1)[i], 0) << "padding, width " << w;
  }
  TBitmap b;
  b.SetSize(2, 2);
  b.Canvas()->Pixels[1][1] = RGB(0x11, 0x22, 0x33);
  // Three bytes are skipped to reach the pixel with x = 1.
  const uint8_t* p = b.ScanLine(1) + 3;
  EXPECT_EQ(p[0], 0x33);  // blue
  EXPECT_EQ(p[1], 0x22);  // green
  EXPECT_EQ(p[2], 0x11);  // red
  // A TColor keeps red in its low byte, the reverse of the byte order in a row.
  EXPECT_EQ(TColor(b.Canvas()->Pixels[1][1]), 0x332211u);
  // Row 0 is the top row.
  b.ScanLine(0)[0] = 0x44;
  // Only the blue byte was written, and the other two keep the white that a new picture starts
  // with.
  EXPECT_EQ(b.Canvas()->Pixel(0, 0), 0x44FFFFu);
}

TEST(Bitmap, NewIsEmptyAndResizeKeepsTheOverlap) {
  TBitmap b;
  EXPECT_EQ(b.Width(), 0);
  EXPECT_EQ(b.Height(), 0);
  EXPECT_TRUE(b.Empty());
  EXPECT_THROW(b.ScanLine(0), EInvalidGraphic);
  // Width is still 0 here, so the picture gets its pixels only with the next call; they must be
  // white all the same.
  b.SetHeight(4);
  b.SetWidth(3);
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Height(), 4);
  EXPECT_TRUE(Region(b, Rect(0, 0, 0, 0), 0, clWhite));
  b.Canvas()->Pixels[2][3] = clRed;
  b.Canvas()->Pixels[0][0] = clBlue;
  // Rows grow from 12 to 20 bytes, so the old pixels must be moved row by row; one block copy
  // would shift them.
  b.SetSize(6, 5);
  EXPECT_EQ(b.Canvas()->Pixel(2, 3), clRed);
  EXPECT_EQ(b.Canvas()->Pixel(0, 0), clBlue);
  EXPECT_EQ(b.Canvas()->Pixel(5, 4), clWhite);
  b.SetWidth(1);
  EXPECT_EQ(b.Canvas()->Pixel(0, 0), clBlue);
  // The height is still 5 after the change of width, so row 5 is the first one past the end.
  EXPECT_THROW(b.ScanLine(5), EInvalidGraphic);
  EXPECT_THROW(b.ScanLine(-1), EInvalidGraphic);
  // A negative size empties the picture without an exception, while a size that is too large
  // raises one.
  b.SetSize(-5, 2);
  EXPECT_TRUE(b.Empty());
}

TEST(Bitmap, AbsurdSizesAreRefusedAndChangeNothing) {
  TBitmap b;
  b.SetSize(2, 2);
  b.Canvas()->Pixels[1][1] = clRed;
  EXPECT_THROW(b.SetSize(100000, 100000), EInvalidGraphic);
  EXPECT_THROW(b.SetSize(20000, 20000), EInvalidGraphic);  // each side allowed, the area not
  // 40000 x 2 is just 80000 pixels, so this is refused for the length of the side and not for the
  // area.
  EXPECT_THROW(b.SetWidth(40000), EInvalidGraphic);
  // The size has to be judged before the old pixels are given up, or the failed calls would lose
  // them.
  EXPECT_EQ(b.Width(), 2);
  EXPECT_EQ(b.Height(), 2);
  EXPECT_EQ(b.Canvas()->Pixel(1, 1), clRed);
}

TEST(Canvas, PixelsOutsideThePicture) {
  auto b = Filled(3, 3, clWhite);
  // One step past each of the four edges, then a point far away.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {100000, 100000}}) {
    EXPECT_EQ(b->Canvas()->Pixel(x, y), clNone) << x << "," << y;
    b->Canvas()->Pixels[x][y] = clBlack;  // ignored
  }
  EXPECT_TRUE(Region(*b, Rect(0, 0, 0, 0), 0, clWhite));
}

TEST(Canvas, FillRectIsClipped) {
  auto b = Filled(5, 4, clWhite);
  b->Canvas()->Brush->Color = clNavy;
  // The left edge moves from -10 to 0 and the bottom from 100 to 4, which leaves Rect(0, 2, 3, 4).
  b->Canvas()->FillRect(Rect(-10, 2, 3, 100));
  EXPECT_TRUE(Region(*b, Rect(0, 2, 3, 4), clNavy, clWhite));
}

struct ClipCase {
  const char* name;
  TRect dest, source;
  TRect expected;  // where the source shows in the 8 x 6 destination
};

// Cutting one rectangle must move the other by the same amount. With dest starting at (2, 2) and
// source at (-1, -1), source pixel (0, 0) belongs at (3, 3), so the first row and column of dest
// stay untouched.
TEST(Canvas, CopyRectClipsToBothPictures) {
  // The source is 4 x 3 and red; its pixel (sx, sy) carries sx and sy in green and blue.
  const ClipCase cases[] = {
      {"inside", Rect(1, 1, 5, 4), Rect(0, 0, 4, 3), Rect(1, 1, 5, 4)},
      {"past the right and bottom of dest", Rect(6, 4, 10, 7), Rect(0, 0, 4, 3), Rect(6, 4, 8, 6)},
      {"left of and above dest", Rect(-2, -1, 2, 2), Rect(0, 0, 4, 3), Rect(0, 0, 2, 2)},
      {"source rect past its picture", Rect(0, 0, 6, 5), Rect(0, 0, 6, 5), Rect(0, 0, 4, 3)},
      {"source rect starts left of its picture", Rect(2, 2, 6, 5), Rect(-1, -1, 3, 2), Rect(3, 3, 6, 5)},
      {"screen rect larger than both", Rect(0, 0, 1280, 1024), Rect(0, 0, 1280, 1024), Rect(0, 0, 4, 3)},
      {"wholly outside dest", Rect(8, 0, 12, 3), Rect(0, 0, 4, 3), Rect(0, 0, 0, 0)},
      {"wholly outside source", Rect(0, 0, 4, 3), Rect(4, 0, 8, 3), Rect(0, 0, 0, 0)},
      {"empty", Rect(2, 2, 2, 5), Rect(0, 0, 0, 3), Rect(0, 0, 0, 0)},
      {"inverted", Rect(5, 5, 1, 1), Rect(4, 3, 0, 0), Rect(0, 0, 0, 0)},
      {"far away", Rect(-2000000000, 0, -1999999996, 3), Rect(0, 0, 4, 3), Rect(0, 0, 0, 0)},
  };
  for (const ClipCase& c : cases) {
    auto src = std::make_unique<TBitmap>();
    src->SetSize(4, 3);
    // A colour that encodes its own position reveals a shifted copy, which a plain red source
    // would hide.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) src->Canvas()->Pixels[x][y] = RGB(0xFF, uint8_t(x), uint8_t(y));
    auto dst = Filled(8, 6, clWhite);
    dst->Canvas()->CopyRect(c.dest, src->Canvas(), c.source);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool in = x >= c.expected.Left && x < c.expected.Right && y >= c.expected.Top && y < c.expected.Bottom;
        TColor want = clWhite;
        // Maps back from dest to source: x = 3 with dest.Left 2 and source.Left -1 gives source
        // column 0.
        if (in) want = RGB(0xFF, uint8_t(x - c.dest.Left + c.source.Left), uint8_t(y - c.dest.Top + c.source.Top));
        ASSERT_EQ(dst->Canvas()->Pixel(x, y), want) << c.name << " at " << x << "," << y;
      }
  }
}

TEST(Canvas, CopyModesArePerByteAndPersist) {
  // The expected result comes from a plain function on one byte, independent of how the canvas
  // combines rows.
  struct ModeCase {
    int mode;
    uint8_t (*op)(uint8_t d, uint8_t s);
  };
  const ModeCase modes[] = {
      {SRCCOPY, [](uint8_t, uint8_t s) { return s; }},
      {SRCPAINT, [](uint8_t d, uint8_t s) { return uint8_t(d | s); }},
      {SRCAND, [](uint8_t d, uint8_t s) { return uint8_t(d & s); }},
  };
  // The bits are mixed so that the modes differ: the blue bytes 0x5A and 0xA5 give 0xFF with OR,
  // 0x00 with AND and 0xA5 with a copy.
  const TColor dstColour = 0x5AC30F, srcColour = 0xA5660C;
  for (const ModeCase& m : modes) {
    // Nine pixels are 27 bytes, which is no multiple of 4 or 8, so some bytes remain after the
    // last whole word.
    auto dst = Filled(9, 5, dstColour);
    auto src = Filled(9, 5, srcColour);
    dst->Canvas()->CopyMode = m.mode;
    // A wide row exercises the word-at-a-time path and its tail.
    dst->Canvas()->CopyRect(Rect(0, 0, 9, 5), src->Canvas(), Rect(0, 0, 9, 5));
    const TColor want = RGB(m.op(GetRValue(dstColour), GetRValue(srcColour)),
                            m.op(GetGValue(dstColour), GetGValue(srcColour)),
                            m.op(GetBValue(dstColour), GetBValue(srcColour)));
    EXPECT_TRUE(Region(*dst, Rect(0, 0, 9, 5), want, 0)) << std::hex << m.mode;
    // The mode stays set: Draw of a plain bitmap uses it too.
    EXPECT_EQ(dst->Canvas()->CopyMode, m.mode);
    // A fresh destination is needed because the first one already holds the combined colour.
    auto again = Filled(9, 5, dstColour);
    again->Canvas()->CopyMode = m.mode;
    again->Canvas()->Draw(0, 0, src.get());
    // This draw lies wholly outside the picture and must change nothing.
    again->Canvas()->Draw(100, 100, src.get());
    EXPECT_TRUE(Region(*again, Rect(0, 0, 9, 5), want, 0)) << std::hex << m.mode;
    EXPECT_EQ(again->Canvas()->CopyMode, m.mode);
  }
}

TEST(Canvas, MaskedDrawCutsTheShapeOut) {
  // Mask white inside the shape (a 2 x 2 square in the middle), black outside; picture white
  // outside the shape and blue inside.
  auto mask = Filled(4, 4, clBlack);
  mask->Canvas()->Brush->Color = clWhite;
  mask->Canvas()->FillRect(Rect(1, 1, 3, 3));
  auto picture = Filled(4, 4, clWhite);
  picture->Canvas()->Brush->Color = clBlue;
  picture->Canvas()->FillRect(Rect(1, 1, 3, 3));
  auto board = Filled(8, 8, 0x336699);
  TCanvas* c = board->Canvas();
  // OR with the mask turns the shape white and leaves the rest, then AND with the picture puts
  // blue into the white and keeps the rest, since white changes nothing under AND. In the opposite
  // order the mask would paint the shape white at the end.
  c->CopyMode = SRCPAINT;
  c->Draw(2, 3, mask.get());
  c->CopyMode = SRCAND;
  c->Draw(2, 3, picture.get());
  c->CopyMode = SRCCOPY;
  EXPECT_TRUE(Region(*board, Rect(3, 4, 5, 6), clBlue, 0x336699));
  // Half off the board: clipped, no fault.
  c->CopyMode = SRCPAINT;
  // The square moves to columns -1 to 0 and rows 7 to 8, so (0, 7) is its one pixel on the 8 x 8
  // board and (1, 7) must keep the background.
  c->Draw(-2, 6, mask.get());
  c->CopyMode = SRCAND;
  c->Draw(-2, 6, picture.get());
  c->CopyMode = SRCCOPY;
  EXPECT_EQ(c->Pixel(0, 7), clBlue);
  EXPECT_EQ(c->Pixel(1, 7), 0x336699u);
}

TEST(Canvas, TransparentDrawSkipsOnlyTheExactColour) {
  auto frame = std::make_unique<TBitmap>();
  frame->SetSize(4, 1);
  // The second and third colours differ from the key by one in blue and in red, so a comparison
  // with any tolerance would wrongly skip them.
  const TColor colours[4] = {0xFFFFFF, 0xFEFFFF, 0xFFFFFE, 0x000000};
  for (int x = 0; x < 4; ++x) frame->Canvas()->Pixels[x][0] = colours[x];
  frame->Transparent = true;
  frame->TransparentColor = 0xFFFFFF;
  for (int mode : {SRCCOPY, SRCAND, SRCPAINT}) {
    auto dst = Filled(4, 1, clRed);
    // If the mode were used, SRCPAINT would leave red where black is expected at x = 3.
    dst->Canvas()->CopyMode = mode;  // not used by a transparent draw
    dst->Canvas()->Draw(0, 0, frame.get());
    EXPECT_EQ(dst->Canvas()->Pixel(0, 0), clRed) << "0xFFFFFF is skipped";
    EXPECT_EQ(dst->Canvas()->Pixel(1, 0), 0xFEFFFFu);
    EXPECT_EQ(dst->Canvas()->Pixel(2, 0), 0xFFFFFEu);
    EXPECT_EQ(dst->Canvas()->Pixel(3, 0), clBlack);
    EXPECT_EQ(dst->Canvas()->CopyMode, mode);
  }
  // Another key colour; the high byte of a colour is not part of it.
  frame->TransparentColor = 0x02000000 | clBlack;
  auto dst = Filled(4, 1, clRed);
  dst->Canvas()->Draw(0, 0, frame.get());
  EXPECT_EQ(dst->Canvas()->Pixel(0, 0), clWhite);
  EXPECT_EQ(dst->Canvas()->Pixel(3, 0), clRed);
  // Not transparent: a plain copy.
  frame->Transparent = false;
  // The pixel at x = 3 is still red from the draw before, so black shows that the key colour no
  // longer counts.
  dst->Canvas()->Draw(0, 0, frame.get());
  EXPECT_EQ(dst->Canvas()->Pixel(3, 0), clBlack);
}

TEST(Canvas, CopyWithinOnePictureReadsTheOldPixels) {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(6, 1);
  for (int x = 0; x < 6; ++x) b->Canvas()->Pixels[x][0] = TColor(x + 1);
  // Source and destination overlap by four pixels. Copying from left to right in place would read
  // pixels already overwritten and spread the 1 over the whole row.
  b->Canvas()->CopyRect(Rect(1, 0, 6, 1), b->Canvas(), Rect(0, 0, 5, 1));
  const TColor want[6] = {1, 1, 2, 3, 4, 5};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(b->Canvas()->Pixel(x, 0), want[x]) << x;
  b->Canvas()->Draw(0, 0, b.get());  // onto itself: unchanged
  for (int x = 0; x < 6; ++x) EXPECT_EQ(b->Canvas()->Pixel(x, 0), want[x]) << x;
}

TEST(Canvas, AssignCopiesThePictureAndKeepsTransparency) {
  auto src = Filled(3, 2, clLime);
  src->Transparent = true;
  // The two pictures get different key colours, so the check below can tell which one survived the
  // assignment.
  src->TransparentColor = clBlack;
  TBitmap b;
  b.Transparent = true;
  b.TransparentColor = clWhite;
  b.Assign(src.get());
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Height(), 2);
  EXPECT_TRUE(Region(b, Rect(0, 0, 3, 2), clLime, 0));
  EXPECT_TRUE(b.Transparent);
  EXPECT_EQ(b.TransparentColor, clWhite);
  src->Canvas()->Pixels[0][0] = clRed;  // a copy, not shared
  EXPECT_EQ(b.Canvas()->Pixel(0, 0), clLime);
  // Assigning null is allowed and empties the picture.
  b.Assign(nullptr);
  EXPECT_TRUE(b.Empty());
}

}  // namespace
