// The text of the tiles: one size for every tile of a kind (digits, number words, signs,
// letters), told from the height of its letters or digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "data_files.h"
#include "picturelibs/kamdel.h"
#include "picturelibs/pow.h"

using namespace datatest;

namespace {

struct Rgbf {
  double r, g, b;
};
Rgbf Of(uint32_t c) { return {double(c >> 16), double((c >> 8) & 255), double(c & 255)}; }
double Distance(Rgbf a, Rgbf b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The inked pixels of a tile's text: those nearer the ink than the panel. The text keeps clear
// of the border, so only the square from 10% to 90% of the tile is read; the panel is taken at
// the middle of its top, the ink is the colour farthest from it.
struct Ink {
  int lo = 0, hi = 0;
  std::vector<bool> at;  // row by row over the whole tile
  int n = 0;
  bool operator()(int x, int y) const { return at[size_t(y) * n + x]; }
};
Ink InkOf(const Picture& p) {
  Ink ink;
  ink.n = p.w;
  ink.lo = p.w / 10;
  ink.hi = p.w - p.w / 10;
  ink.at.assign(size_t(p.w) * p.h, false);
  const Rgbf panel = Of(p.at(p.w / 2, ink.lo));
  Rgbf far = panel;
  for (int y = ink.lo; y < ink.hi; ++y)
    for (int x = ink.lo; x < ink.hi; ++x)
      if (Distance(Of(p.at(x, y)), panel) > Distance(far, panel)) far = Of(p.at(x, y));
  for (int y = ink.lo; y < ink.hi; ++y)
    for (int x = ink.lo; x < ink.hi; ++x) {
      Rgbf c = Of(p.at(x, y));
      ink.at[size_t(y) * p.w + x] = Distance(c, far) < Distance(c, panel);
    }
  return ink;
}

// The height of the ink: from its first to its last inked row.
int InkHeight(const Ink& ink) {
  int top = -1, bottom = -1;
  for (int y = ink.lo; y < ink.hi; ++y)
    for (int x = ink.lo; x < ink.hi; ++x)
      if (ink(x, y)) {
        if (top < 0) top = y;
        bottom = y;
      }
  return top < 0 ? 0 : bottom - top + 1;
}

// The height of the small letters: the rows in which the bodies of the letters stand are the
// widest; ascenders, descenders, dots and accents are narrow. From the first to the last row
// inked over more than 45% of the widest one's columns.
int SmallLetterHeight(const Ink& ink) {
  std::vector<int> counts;
  for (int y = ink.lo; y < ink.hi; ++y) {
    int c = 0;
    for (int x = ink.lo; x < ink.hi; ++x) c += ink(x, y);
    counts.push_back(c);
  }
  const int widest = *std::max_element(counts.begin(), counts.end());
  int first = -1, last = -1;
  for (int i = 0; i < int(counts.size()); ++i)
    if (counts[size_t(i)] * 100 > widest * 45) {
      if (first < 0) first = i;
      last = i;
    }
  return first < 0 ? 0 : last - first + 1;
}

// The tiles whose text size is compared, by kind, and how its height is read. A single letter
// whose columns mostly begin or end off the lines (b d f g h j k l r, and ś ź ć ż under their
// accent) has no small-letter height to read, and the signs differ in height by their shape;
// the widths of + − = < > are alike.
struct Kind {
  const char* name;
  std::vector<std::string> tiles;
  int (*height)(const Ink&);
};
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> k = {
      {"digits", {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9"}, &InkHeight},
      {"number words",
       {"zero", "jeden", "dwa", "trzy", "cztery", "piec", "szesc", "siedem", "osiem", "dziewiec"},
       &SmallLetterHeight},
      {"letters", {"dzzz", "si", "zi", "ci", "dzi", "s", "z", "c", "dz", "sz", "cz", "dzz", "rz", "sz_red",
                   "a", "e", "u"},
       &SmallLetterHeight},
      {"signs", {"rowny", "plus", "minus", "mniejszy", "wiekszy"}, nullptr},
  };
  return k;
}

int InkWidth(const Ink& ink) {
  int left = -1, right = -1;
  for (int x = ink.lo; x < ink.hi; ++x)
    for (int y = ink.lo; y < ink.hi; ++y)
      if (ink(x, y)) {
        if (left < 0) left = x;
        right = x;
        break;
      }
  return left < 0 ? 0 : right - left + 1;
}

Picture Library(bool (*open)(AnsiString, TBitmap*), const std::string& name) {
  TBitmap b;
  EXPECT_TRUE(open(name.c_str(), &b)) << name;
  return FromBitmap(b);
}

}  // namespace

TEST(TileText, EveryTileOfAKindHasTheSameTextSize) {
  for (auto open : {&OtworzBMP, &OtworzPowBMP})
    for (std::string s : kSets)
      for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name + s + (open == &OtworzBMP ? "" : " enlarged"));
        std::vector<std::pair<std::string, int>> sizes;
        for (const auto& t : kind.tiles) {
          Ink ink = InkOf(Library(open, t + s));
          sizes.push_back({t, kind.height ? kind.height(ink) : InkWidth(ink)});
        }
        auto [least, most] = std::minmax_element(sizes.begin(), sizes.end(),
                                                 [](auto& a, auto& b) { return a.second < b.second; });
        EXPECT_GT(least->second, 4);
        // A row or two for the round letters' overshoot, the open e and the edges' smoothing.
        EXPECT_LE(most->second - least->second, 2 + most->second / 25)
            << least->first << " " << least->second << ", " << most->first << " " << most->second;
      }
}
