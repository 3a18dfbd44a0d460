// Task symbols and score digits as the game places them: the symbol whole on the screen, with
// its small marks (sound waves, thought bubbles) whole shapes of their own; two score digits
// apart from each other and inside the score button's panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data_files.h"

using namespace datatest;

namespace {

struct Box {
  int left, top, right, bottom;  // inclusive
  int pixels;
};

// The 4-connected white shapes of a mask, largest first.
std::vector<Box> Shapes(const Picture& m) {
  std::vector<int> seen(size_t(m.w) * m.h, 0);
  std::vector<Box> shapes;
  for (int y0 = 0; y0 < m.h; ++y0)
    for (int x0 = 0; x0 < m.w; ++x0) {
      if (seen[size_t(y0) * m.w + x0] || m.at(x0, y0) != kWhite) continue;
      Box b{x0, y0, x0, y0, 0};
      std::vector<std::pair<int, int>> stack{{x0, y0}};
      seen[size_t(y0) * m.w + x0] = 1;
      while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        ++b.pixels;
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
        for (auto [u, v] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
          if (u >= 0 && v >= 0 && u < m.w && v < m.h && !seen[size_t(v) * m.w + u] && m.at(u, v) == kWhite) {
            seen[size_t(v) * m.w + u] = 1;
            stack.push_back({u, v});
          }
      }
      shapes.push_back(b);
    }
  std::sort(shapes.begin(), shapes.end(), [](const Box& a, const Box& b) { return a.pixels > b.pixels; });
  return shapes;
}

}  // namespace

TEST(Symbols, EveryTaskSymbolIsWholeOnTheScreenAtBothSizes) {
  for (std::string s : kSets) {
    const int screenW = s == "_b" ? 1024 : 800, screenH = s == "_b" ? 768 : 600;
    for (const char* sym : {"mysl", "sluch"}) {
      SCOPED_TRACE(sym + s);
      Picture m = LoadBmp(DataPath("Data/Res/m" + std::string(sym) + s + ".xbi"));
      // Where the exercises put it: left at 30 × scale, standing on the bottom of the screen.
      const int left = Scaled(30, s), top = screenH - m.h;
      EXPECT_GE(top, 0);
      EXPECT_LE(left + m.w, screenW);
      std::vector<Box> shapes = Shapes(m);
      ASSERT_GE(shapes.size(), 2u) << "the marks beneath the panel are not shapes of their own";
      for (size_t i = 0; i < shapes.size(); ++i) {
        const Box& b = shapes[i];
        // Nothing reaches the bottom edge of the screen, nor the picture's sides (the panel
        // may fill the picture to its top and sides).
        EXPECT_LE(top + b.bottom, screenH - 3) << "shape " << i;
        if (i > 0) {
          EXPECT_GT(b.left, 1) << "shape " << i;
          EXPECT_LT(b.right, m.w - 2) << "shape " << i;
          EXPECT_GT(b.top, shapes[0].bottom) << "mark " << i << " is not beneath the panel";
        }
      }
    }
  }
}

TEST(Symbols, TwoScoreDigitsStandApartInsideTheScorePanel) {
  // The score is drawn with the units' left at cx − 2 × scale and the tens' right at cx; the
  // panel of the score button lies from 6 to 70 of its 76 × 76 (at 940, 400).
  for (std::string s : kSets) {
    SCOPED_TRACE(s);
    const double sc = ScaleOf(s);
    const int cx = int(978 * sc), cy = int(438 * sc);
    const int panelLeft = int((940 + 6) * sc), panelRight = int((940 + 70) * sc);
    const int panelTop = int((400 + 10) * sc), panelBottom = int((400 + 66) * sc);
    struct Ink {
      int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    };
    std::vector<Ink> inks;
    for (int d = 0; d <= 9; ++d) {
      Picture p = LoadBmp(DataPath("Data/Res/Wyncyf/" + std::to_string(d) + s + ".xbi"));
      const uint32_t back = p.at(0, 0);
      Ink ink;
      for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
          if (p.at(x, y) != back) {
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
          }
      ASSERT_GE(ink.right, 0) << d;
      // The ink's place on the screen as the tens digit (x) and vertically.
      ink.left += cx - p.w;
      ink.right += cx - p.w;
      ink.top += int(cy - p.h / 2);
      ink.bottom += int(cy - p.h / 2);
      inks.push_back(ink);
    }
    const int w = LoadBmp(DataPath("Data/Res/Wyncyf/0" + s + ".xbi")).w;
    const int shift = int(cx - 2 * sc) - (cx - w);  // from the tens' place to the units'
    const int gap = int(4 * sc);
    for (int tens = 1; tens <= 9; ++tens)
      for (int units = 0; units <= 9; ++units) {
        SCOPED_TRACE(std::to_string(tens) + std::to_string(units));
        const Ink& t = inks[size_t(tens)];
        const Ink& u = inks[size_t(units)];
        EXPECT_GE(u.left + shift - t.right - 1, gap) << "the digits touch";
        EXPECT_GE(t.left - panelLeft, gap) << "the tens touch the panel's rim";
        EXPECT_GE(panelRight - (u.right + shift), gap) << "the units touch the panel's rim";
        for (const Ink* i : {&t, &u}) {
          EXPECT_GE(i->top - panelTop, gap);
          EXPECT_GE(panelBottom - i->bottom, gap);
        }
      }
  }
}
