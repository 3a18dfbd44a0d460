// BMP and JPEG loading and saving, written fixtures read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "fixtures.h"
#include "platform/vcl/graphics.h"

namespace {

using fixtures::Rgb;

// Rows come from the top, each from left to right. Red depends on x and green on y, so swapped
// axes, rows or channels change the result. The cast wraps at 256: x = 7 gives 281, stored as 25.
std::vector<Rgb> Pattern(int w, int h) {
  std::vector<Rgb> p;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.push_back({uint8_t(40 * x + 1), uint8_t(70 * y + 2), uint8_t(x * y + 3)});
  return p;
}

// The size is asserted first so that the index into p stays within range. A fatal failure leaves
// just this function, and the calling test goes on. The default tolerance of 0 asks for exact
// pixels, as BMP loses nothing.
void ExpectPixels(TBitmap& b, int w, int h, const std::vector<Rgb>& p, int tolerance = 0) {
  ASSERT_EQ(b.Width(), w);
  ASSERT_EQ(b.Height(), h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const TColor c = b.Canvas()->Pixel(x, y);
      const Rgb& e = p[std::size_t(y) * w + x];
      EXPECT_NEAR(GetRValue(c), e.r, tolerance) << x << "," << y;
      EXPECT_NEAR(GetGValue(c), e.g, tolerance) << x << "," << y;
      EXPECT_NEAR(GetBValue(c), e.b, tolerance) << x << "," << y;
    }
}

TEST(BmpFiles, TrueColourBottomUpAndTopDown) {
  fixtures::TempDir dir;
  // At 24 bits these widths take 3, 9 and 15 bytes and need 1, 3 and 1 bytes of padding; at 32
  // bits they need none.
  for (int w : {1, 3, 5}) {
    const auto p = Pattern(w, 3);
    for (int bpp : {24, 32})
      for (bool topDown : {false, true}) {
        fixtures::Write(dir / "p.xbi", fixtures::Bmp(w, 3, bpp, p, topDown));
        TBitmap b;
        b.LoadFromFile((dir / "p.xbi").c_str());
        SCOPED_TRACE(::testing::Message() << "width " << w << " bpp " << bpp << " top-down " << topDown);
        ExpectPixels(b, w, 3, p);
      }
  }
}

TEST(BmpFiles, PalettedPictures) {
  fixtures::TempDir dir;
  const std::vector<Rgb> palette = {{0, 0, 0}, {255, 255, 255}, {200, 10, 20}, {5, 6, 7}};
  // The fixture takes palette indices in the red value, so the indices to write and the colours to
  // expect are built side by side.
  std::vector<Rgb> indices, colours;
  for (int i = 0; i < 10; ++i) {
    const uint8_t k = uint8_t(i % 4);
    indices.push_back({k, 0, 0});
    colours.push_back(palette[k]);
  }
  // Five pixels at 4 bits end in the middle of the third byte, so the loader must ignore the spare
  // half byte and then the padding up to four bytes.
  for (int bpp : {4, 8}) {
    fixtures::Write(dir / "p.bmp", fixtures::Bmp(5, 2, bpp, indices, false, palette));
    TBitmap b;
    b.LoadFromFile((dir / "p.bmp").c_str());
    SCOPED_TRACE(bpp);
    ExpectPixels(b, 5, 2, colours);
  }
  std::vector<Rgb> bits, mono;
  for (int i = 0; i < 18; ++i) {
    // The comparison yields 0 or 1, which serves as the pixel's bit and, in the next line, as the
    // palette index.
    bits.push_back({uint8_t(i % 3 == 0), 0, 0});
    mono.push_back(palette[i % 3 == 0]);
  }
  // Nine pixels at one bit each put the last one into a second byte, which tests the step from
  // byte to byte.
  fixtures::Write(dir / "m.bmp", fixtures::Bmp(9, 2, 1, bits, false, {palette[0], palette[1]}));
  TBitmap b;
  b.LoadFromFile((dir / "m.bmp").c_str());
  ExpectPixels(b, 9, 2, mono);
}

TEST(BmpFiles, SaveAndLoadRoundTrip) {
  fixtures::TempDir dir;
  const auto p = Pattern(7, 4);
  TBitmap b;
  // Pointer and length come from two separate calls, which must build equal files. The temporaries
  // live until the end of the whole statement, so the pointer is valid while the bitmap loads.
  b.LoadFromBmpMemory(fixtures::Bmp(7, 4, 24, p).data(), fixtures::Bmp(7, 4, 24, p).size());
  b.SaveToFile((dir / "out.bmp").c_str());
  TBitmap c;
  c.LoadFromFile((dir / "out.bmp").c_str());
  ExpectPixels(c, 7, 4, p);
  // The missing folder is not created, and the failure to open for writing is the same kind as for
  // reading.
  EXPECT_THROW(b.SaveToFile((dir / "no/such/folder/x.bmp").c_str()), EFOpenError);
}

TEST(BmpFiles, MemoryTakesFilesAndBareBitmaps) {
  const auto p = Pattern(3, 2);
  const auto file = fixtures::Bmp(3, 2, 24, p);
  TBitmap a;
  a.LoadFromBmpMemory(file.data(), file.size());
  ExpectPixels(a, 3, 2, p);
  // A resource holds the bitmap without the 14-byte file header.
  TBitmap b;
  b.LoadFromBmpMemory(file.data() + 14, file.size() - 14);
  ExpectPixels(b, 3, 2, p);
  const std::vector<Rgb> palette = {{1, 2, 3}, {250, 251, 252}};
  const auto paletted = fixtures::Bmp(2, 1, 8, {{1, 0, 0}, {0, 0, 0}}, false, palette);
  TBitmap c;
  // Without the file header there is no stored offset to the pixels. The loader has to work it out
  // from the header size and the palette, which a picture without a palette would not test.
  c.LoadFromBmpMemory(paletted.data() + 14, paletted.size() - 14);
  ExpectPixels(c, 2, 1, {palette[1], palette[0]});
}

TEST(BmpFiles, TransparencySettingsSurviveEveryLoad) {
  fixtures::TempDir dir;
  const auto file = fixtures::Bmp(2, 2, 24, Pattern(2, 2));
  fixtures::Write(dir / "f.xbi", file);
  TJPEGImage jpeg;
  jpeg.LoadFromMemory(fixtures::Jpeg(2, 2, Pattern(2, 2)).data(), fixtures::Jpeg(2, 2, Pattern(2, 2)).size());
  TBitmap b;
  b.Transparent = true;
  b.TransparentColor = 0xFFFFFF;
  b.LoadFromFile((dir / "f.xbi").c_str());
  EXPECT_TRUE(b.Transparent);
  EXPECT_EQ(b.TransparentColor, 0xFFFFFFu);
  // The key colour is changed between loads, so a load that puts back an earlier value or a
  // default would be caught by the last check.
  b.TransparentColor = 0x123456;
  b.LoadFromBmpMemory(file.data(), file.size());
  b.Assign(&jpeg);
  EXPECT_TRUE(b.Transparent);
  EXPECT_EQ(b.TransparentColor, 0x123456u);
}

TEST(JpegFiles, ColourPictureDecodesCloseToItsSource) {
  fixtures::TempDir dir;
  // Flat 8 x 8 blocks of distinct colours compress almost losslessly at quality 100.
  const Rgb block[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {250, 240, 10}};
  std::vector<Rgb> p;
  // The division picks one of four quarters: (8, 0) gives block 1, green, and (0, 8) gives block
  // 2, blue.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) p.push_back(block[(y / 8) * 2 + x / 8]);
  fixtures::Write(dir / "c.xji", fixtures::Jpeg(16, 16, p));
  TJPEGImage j;
  j.LoadFromFile((dir / "c.xji").c_str());
  EXPECT_EQ(j.Width(), 16);
  EXPECT_EQ(j.Height(), 16);
  TBitmap b;
  b.Assign(&j);
  // JPEG is lossy even at its best quality, so each channel may be off by up to 6.
  ExpectPixels(b, 16, 16, p, 6);
  // Draw copies it whatever the copy mode.
  TBitmap board;
  board.SetSize(20, 20);
  // AND over black would leave black, so the red found at (2, 2) proves that the mode was not
  // applied.
  board.Canvas()->CopyMode = SRCAND;
  board.Canvas()->Brush->Color = clBlack;
  board.Canvas()->FillRect(Rect(0, 0, 20, 20));
  board.Canvas()->Draw(2, 2, &j);
  EXPECT_NEAR(GetRValue(board.Canvas()->Pixel(2, 2)), 255, 6);
  // The picture covers 2 to 17 in both directions, so this is the first pixel diagonally past its
  // corner.
  EXPECT_EQ(board.Canvas()->Pixel(18, 18), clBlack);
}

TEST(JpegFiles, GreyAndCmykPicturesBecomeRgb) {
  std::vector<uint8_t> grey;
  // The first 32 values are the upper four rows, so row 0 is dark and row 7 light.
  for (int i = 0; i < 64; ++i) grey.push_back(i < 32 ? 30 : 220);
  const auto g = fixtures::GreyJpeg(8, 8, grey);
  TJPEGImage j;
  j.LoadFromMemory(g.data(), g.size());
  ASSERT_EQ(j.Width(), 8);
  for (int y : {0, 7}) {
    // Packs the first pixel's three bytes into one colour. Their order does not matter here
    // because grey must give three equal channels.
    const TColor c = j.Bitmap().ScanLine(y)[0] | (j.Bitmap().ScanLine(y)[1] << 8) | (j.Bitmap().ScanLine(y)[2] << 16);
    EXPECT_EQ(GetRValue(c), GetGValue(c));
    EXPECT_EQ(GetGValue(c), GetBValue(c));
    EXPECT_NEAR(GetRValue(c), y == 0 ? 30 : 220, 3);
  }
  // Adobe CMYK, stored inverted: red is C'=255 M'=0 Y'=0 K'=255.
  std::vector<uint8_t> cmyk;
  for (int i = 0; i < 64; ++i) cmyk.insert(cmyk.end(), {255, 0, 0, 255});
  const auto c = fixtures::CmykJpeg(8, 8, cmyk);
  TJPEGImage k;
  k.LoadFromMemory(c.data(), c.size());
  TBitmap b;
  b.Assign(&k);
  // Inverted values act as light: K' = 255 adds no black, C' = 255 leaves red full, and zero in M'
  // and Y' removes green and blue.
  const TColor px = b.Canvas()->Pixel(4, 4);
  EXPECT_NEAR(GetRValue(px), 255, 4);
  EXPECT_NEAR(GetGValue(px), 0, 4);
  EXPECT_NEAR(GetBValue(px), 0, 4);
}

TEST(JpegFiles, ProgressivePictureWithSeveralScans) {
  // Several scans are normal in a progressive file, so the limit on scans must still let this one
  // through.
  const auto p = fixtures::ManyScanJpeg(4, 2);  // 37 scans
  TJPEGImage j;
  j.LoadFromMemory(p.data(), p.size());
  EXPECT_EQ(j.Width(), 64);
  EXPECT_EQ(j.Height(), 64);
}

TEST(JpegFiles, SaveAndLoadRoundTrip) {
  fixtures::TempDir dir;
  TBitmap b;
  b.SetSize(24, 8);
  b.Canvas()->Brush->Color = clNavy;
  b.Canvas()->FillRect(Rect(0, 0, 8, 8));
  b.Canvas()->Brush->Color = clYellow;
  // The colours meet at x = 8, the edge of an 8-pixel JPEG block, and the samples at 3 and 20 lie
  // well inside their areas, away from blurring at the border.
  b.Canvas()->FillRect(Rect(8, 0, 24, 8));
  TJPEGImage j;
  j.Assign(&b);
  // The quality is set after the picture is assigned and before the save that encodes it.
  j.CompressionQuality = 100;
  j.SaveToFile((dir / "r.xji").c_str());
  TJPEGImage k;
  k.LoadFromFile((dir / "r.xji").c_str());
  ASSERT_EQ(k.Width(), 24);
  TBitmap c;
  c.Assign(&k);
  for (auto [x, want] : {std::pair{3, clNavy}, {20, clYellow}}) {
    const TColor got = c.Canvas()->Pixel(x, 4);
    EXPECT_NEAR(GetRValue(got), GetRValue(want), 8);
    EXPECT_NEAR(GetGValue(got), GetGValue(want), 8);
    EXPECT_NEAR(GetBValue(got), GetBValue(want), 8);
  }
  TJPEGImage empty;
  // There is nothing to encode, so the save is refused as a bad picture and not as a file error.
  EXPECT_THROW(empty.SaveToFile((dir / "e.xji").c_str()), EInvalidGraphic);
}

TEST(Pictures, EachThreadWorksOnItsOwnBitmaps) {
  // The encoded files are shared by the threads and just read; bitmaps and decoders are made anew
  // inside each thread.
  const auto bmp = fixtures::Bmp(33, 17, 24, Pattern(33, 17));
  const auto jpg = fixtures::Jpeg(33, 17, Pattern(33, 17));
  std::vector<std::thread> threads;
  // Each thread counts in its own slot, so no lock is needed.
  std::vector<int> failures(6, 0);
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        auto a = std::make_unique<TBitmap>();
        a->LoadFromBmpMemory(bmp.data(), bmp.size());
        TJPEGImage j;
        j.LoadFromMemory(jpg.data(), jpg.size());
        auto w = std::make_unique<TBitmap>();
        w->SetSize(34, 18);
        w->Canvas()->CopyRect(Rect(0, 0, 33, 17), a->Canvas(), Rect(0, 0, 33, 17));
        w->Canvas()->Draw(0, 0, &j);
        if (w->Width() != 34 || j.Width() != 33) ++failures[std::size_t(t)];
        try {
          TBitmap bad;
          // The two headers take 54 bytes, so 40 cut the file inside them and the load must throw;
          // reaching the next line counts as a failure. This runs the error path at the same time
          // as good loads in other threads.
          bad.LoadFromBmpMemory(bmp.data(), 40);
          ++failures[std::size_t(t)];
        } catch (const EInvalidGraphic&) {
        }
      }
    });
  // The threads use local variables of this test by reference, so they must end before the counts
  // are read and the variables go away.
  for (auto& th : threads) th.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}

}  // namespace
