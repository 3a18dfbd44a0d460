// The picture libraries Kamdel and pow: every tile and frame the exercises ask for, at both
// sizes; unknown names leave the caller's bitmap alone; the frames fit over cards and tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "data_files.h"
#include "picturelibs/kamdel.h"
#include "picturelibs/pow.h"

using namespace datatest;

namespace {

Picture Kamdel(const std::string& name) {
  TBitmap b;
  EXPECT_TRUE(OtworzBMP(name.c_str(), &b)) << name;
  return FromBitmap(b);
}

Picture Pow(const std::string& name) {
  TBitmap b;
  EXPECT_TRUE(OtworzPowBMP(name.c_str(), &b)) << name;
  return FromBitmap(b);
}

// Pixels that are plainly red (the red variant of a letter).
int RedPixels(const Picture& p) {
  int n = 0;
  for (uint32_t c : p.px) {
    int r = c >> 16, g = (c >> 8) & 255, b = c & 255;
    if (r > 170 && g < 90 && b < 90) ++n;
  }
  return n;
}

// A small red 3×2 bitmap with a transparent colour of its own.
void Prepare(TBitmap& b) {
  b.SetSize(3, 2);
  b.Canvas()->Brush->Color = clRed;
  b.Canvas()->FillRect(Rect(0, 0, 3, 2));
  b.Transparent = true;
  b.TransparentColor = clBlue;
}

void ExpectUntouched(TBitmap& b) {
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Height(), 2);
  EXPECT_EQ(b.Canvas()->Pixel(1, 1), clRed);
  EXPECT_TRUE(b.Transparent);
  EXPECT_EQ(b.TransparentColor, clBlue);
}

}  // namespace

TEST(PictureLibraries, EveryTileAndFrameIsFoundAtBothSizes) {
  for (std::string s : kSets) {
    const int tile = Scaled(80, s), big = s == "_b" ? 240 : 187;
    for (const auto& t : TileNames()) {
      SCOPED_TRACE(t + s);
      Picture k = Kamdel(t + s), p = Pow(t + s);
      EXPECT_EQ(k.w, tile);
      EXPECT_EQ(k.h, tile);
      EXPECT_EQ(p.w, big);
      EXPECT_EQ(p.h, big);
      EXPECT_LE(p.w, 800);
      EXPECT_LE(p.h, 600);
    }
    for (const auto& f : FrameNames()) {
      SCOPED_TRACE(f + s);
      Picture k = Kamdel(f + s);
      EXPECT_GT(k.w, tile);
      TBitmap b;
      EXPECT_FALSE(OtworzPowBMP((f + s).c_str(), &b)) << "pow has no frames";
    }
  }
}

TEST(PictureLibraries, NamesMatchWithoutRegardToCaseAndKeepTransparency) {
  for (const char* name : {"PLUS_B", "Sz_Red_s", "RAMKA_GREEN_S"}) {
    SCOPED_TRACE(name);
    TBitmap b;
    b.Transparent = true;
    b.TransparentColor = clBlue;
    EXPECT_TRUE(OtworzBMP(name, &b));
    EXPECT_GT(b.Width(), 0);
    EXPECT_TRUE(b.Transparent);
    EXPECT_EQ(b.TransparentColor, clBlue);
  }
  TBitmap b;
  EXPECT_TRUE(OtworzPowBMP("D7_B", &b));
  EXPECT_EQ(b.Width(), 240);
}

TEST(PictureLibraries, UnknownNamesReturnFalseAndLeaveTheBitmapAlone) {
  const char* wrong[] = {"plus",        "plus_",   "plus_m",       "plus_mini", "plus_b_b", "plus_b ",
                         " plus_b",     "plus_bx", "plus_b.bmp",   "d10_b",     "",         "ramka_red",
                         "ramka_pink_b", "sz_red", "dzz_red_b",    "kamdel.list"};
  for (const char* name : wrong) {
    SCOPED_TRACE(name);
    TBitmap k, p;
    Prepare(k);
    Prepare(p);
    EXPECT_FALSE(OtworzBMP(name, &k));
    EXPECT_FALSE(OtworzPowBMP(name, &p));
    ExpectUntouched(k);
    ExpectUntouched(p);
  }
  EXPECT_FALSE(OtworzBMP("plus_b", nullptr));
  EXPECT_FALSE(OtworzPowBMP("plus_b", nullptr));
}

TEST(PictureLibraries, LettersAreDrawnInTheirPolishFormAndRedIsRed) {
  for (std::string s : kSets) {
    SCOPED_TRACE(s);
    // Every tile shows something of its own.
    std::vector<Picture> all;
    for (const auto& t : TileNames()) all.push_back(Kamdel(t + s));
    for (size_t a = 0; a < all.size(); ++a)
      for (size_t b = a + 1; b < all.size(); ++b)
        EXPECT_NE(all[a].px, all[b].px) << TileNames()[a] << " and " << TileNames()[b] << " look the same";
    // "ss" is ś, not s; "zz" is ż, not z; "dzz" is dż.
    EXPECT_NE(Kamdel("ss" + s).px, Kamdel("s" + s).px);
    EXPECT_NE(Kamdel("zz" + s).px, Kamdel("z" + s).px);
    EXPECT_NE(Kamdel("dzz" + s).px, Kamdel("dz" + s).px);
    EXPECT_GT(RedPixels(Kamdel("sz_red" + s)), Scaled(80, s) * Scaled(80, s) / 40);
    EXPECT_EQ(RedPixels(Kamdel("sz" + s)), 0);
    EXPECT_GT(RedPixels(Pow("sz_red" + s)), RedPixels(Kamdel("sz_red" + s)));
  }
}

TEST(PictureLibraries, FramesSurroundEveryCardAndTileWithWhiteInside) {
  for (std::string s : kSets) {
    SCOPED_TRACE(s);
    int cardW = 0, cardH = 0;
    for (const auto& w : WordStems())
      for (const char* kind : {"Nor", "Kon"}) {
        Picture c = LoadJpeg(DataPath("Data/Res/Kar/" + std::string(kind) + "/" + w + s + ".xji"));
        cardW = std::max(cardW, c.w);
        cardH = std::max(cardH, c.h);
      }
    int tileW = 0, tileH = 0;
    for (const auto& t : TileNames()) {
      Picture p = Kamdel(t + s);
      tileW = std::max(tileW, p.w);
      tileH = std::max(tileH, p.h);
    }
    Picture first = Kamdel("ramka_green" + s);
    for (const auto& f : FrameNames()) {
      SCOPED_TRACE(f);
      Picture fr = Kamdel(f + s);
      EXPECT_EQ(fr.w, first.w);
      EXPECT_EQ(fr.h, first.h);
      EXPECT_GT(fr.w, std::max(cardW, tileW));
      EXPECT_GT(fr.h, std::max(cardH, tileH));
      // Where the frame lies over a card or a tile (centred), every pixel is white, so the
      // object shows through; the ring around it is coloured.
      for (auto [w, h] : {std::pair{cardW, cardH}, std::pair{tileW, tileH}}) {
        int dw = (fr.w - w) / 2, dh = (fr.h - h) / 2;
        for (int y = dh; y < dh + h; ++y)
          for (int x = dw; x < dw + w; ++x) ASSERT_EQ(fr.at(x, y), kWhite) << x << "," << y;
      }
      int ring = 0;
      for (uint32_t c : fr.px) ring += c != kWhite;
      EXPECT_GT(ring, 2 * (fr.w + fr.h));
      // A card 10 × s from the left pair column's edge keeps its frame on screen.
      EXPECT_LE(cardW + Scaled(10, s) + (fr.w - cardW) / 2, Scaled(150, s));
    }
  }
}
