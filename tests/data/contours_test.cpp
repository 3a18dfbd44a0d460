// The contours are matched to their picture cards by shape alone: a contour carries no written
// word, so a child who can read cannot match the captions instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "data_files.h"

using namespace datatest;

namespace {

// Pixels darker than a light grey in the band where a picture card writes its word: below the
// picture, inside the card's panel, clear of its rounded corners.
int InkInCaptionBand(const Picture& p, int* band) {
  const int n = p.w;
  const int border = std::max(2, n / 60);
  int ink = 0;
  *band = 0;
  for (int y = int(n * 0.78); y < n - border - 3; ++y)
    for (int x = int(n * 0.1); x < int(n * 0.9); ++x) {
      uint32_t c = p.at(x, y);
      ++*band;
      if (std::min({c >> 16, (c >> 8) & 255, c & 255}) < 160) ++ink;
    }
  return ink;
}

}  // namespace

TEST(Contours, CarryNoWordWhereTheirPictureCardsWriteOne) {
  int leastCardInk = 1 << 30, mostContourInk = 0;
  for (const auto& w : WordStems())
    for (std::string file : {w + "_b", w + "_s", "Pow/" + w + "_b"}) {
      SCOPED_TRACE(file);
      int band = 0;
      // The picture card writes its word in the band: the band is where a word would stand.
      const int cardInk = InkInCaptionBand(LoadJpeg(DataPath("Data/Res/Kar/Nor/" + file + ".xji")), &band);
      EXPECT_GT(cardInk, band / 50) << "no word in the picture card's caption band";
      const int contourInk = InkInCaptionBand(LoadJpeg(DataPath("Data/Res/Kar/Kon/" + file + ".xji")), &band);
      EXPECT_EQ(contourInk, 0) << "the contour has something written beneath its outline";
      leastCardInk = std::min(leastCardInk, cardInk);
      mostContourInk = std::max(mostContourInk, contourInk);
    }
  std::printf("ink in the caption band: least of a picture card %d px, most of a contour %d px\n", leastCardInk,
              mostContourInk);
}
