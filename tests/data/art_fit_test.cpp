// The art fits the shapes it is seen in: tiles and cards fill their square to the corners and
// keep what they show inside their border; the message, results and splash pictures reach their
// border colour into the corners of their window; nothing of a task symbol is cut off at the
// bottom of the screen; no two contours are alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "data_files.h"
#include "picturelibs/kamdel.h"
#include "picturelibs/pow.h"

using namespace datatest;

namespace {

struct Colour {
  double r, g, b;
};
Colour Of(uint32_t c) { return {double(c >> 16), double((c >> 8) & 255), double(c & 255)}; }
double Distance(Colour a, Colour b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}
// Distance from c to the colours between a and b (the blend along an anti-aliased edge).
double DistanceToBlend(Colour c, Colour a, Colour b) {
  Colour d{b.r - a.r, b.g - a.g, b.b - a.b};
  double len2 = d.r * d.r + d.g * d.g + d.b * d.b;
  double t = len2 > 0 ? ((c.r - a.r) * d.r + (c.g - a.g) * d.g + (c.b - a.b) * d.b) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return Distance(c, {a.r + t * d.r, a.g + t * d.g, a.b + t * d.b});
}

// A square picture with a border: its corners have the border's colour, and in a band just
// inside the border there is only the border, the panel and their blend, nothing drawn.
// Returns an empty string when it holds.
std::string CheckBoxedSquare(const Picture& p, double tolerance) {
  if (p.w != p.h || p.w < 20) return "not a square picture";
  const int n = p.w;
  const Colour border = Of(p.at(n / 2, 0));
  for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}, {1, 1}, {n - 2, n - 2}})
    if (Distance(Of(p.at(x, y)), border) > tolerance)
      return "light corner at " + std::to_string(x) + "," + std::to_string(y);
  // The border's width, from the middle of the left edge inwards.
  int bw = 0;
  while (bw < n / 4 && Distance(Of(p.at(bw, n / 2)), border) <= tolerance) ++bw;
  if (bw == 0 || bw >= n / 4) return "no border";
  const Colour panel = Of(p.at(bw + 1, n / 2));
  const int band = std::max(2, int(n * 0.02));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      int d = std::min({x, y, n - 1 - x, n - 1 - y});
      if (d < bw || d >= bw + band) continue;
      if (DistanceToBlend(Of(p.at(x, y)), border, panel) > tolerance)
        return "something drawn over the border's inner edge at " + std::to_string(x) + "," + std::to_string(y);
    }
  return "";
}

Picture Library(bool (*open)(AnsiString, TBitmap*), const std::string& name) {
  TBitmap b;
  EXPECT_TRUE(open(name.c_str(), &b)) << name;
  return FromBitmap(b);
}

// The dark lines of a contour's picture (above the word), as the share of dark pixels in each
// cell of a coarse grid.
std::vector<double> LineCells(const Picture& p, int grid) {
  std::vector<double> cells(size_t(grid) * grid, 0);
  const int h = int(p.h * 0.75);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < p.w; ++x) {
      uint32_t c = p.at(x, y);
      if (((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) < 300)
        cells[size_t(y * grid / h) * grid + x * grid / p.w] += 1;
    }
  const double per = double(p.w) * h / (grid * grid);
  for (double& c : cells) c /= per;
  return cells;
}

// 0 for the same lines, 1 for lines that share no cell.
double Unlikeness(const std::vector<double>& a, const std::vector<double>& b) {
  double diff = 0, both = 0;
  for (size_t i = 0; i < a.size(); ++i) diff += std::fabs(a[i] - b[i]), both += std::max(a[i], b[i]);
  return both > 0 ? diff / both : 0;
}

}  // namespace

TEST(ArtFit, TilesAndCardsFillTheirSquareAndKeepWhatTheyShowInsideTheirBorder) {
  for (std::string s : kSets)
    for (const auto& t : TileNames()) {
      SCOPED_TRACE(t + s);
      EXPECT_EQ(CheckBoxedSquare(Library(&OtworzBMP, t + s), 24), "") << "tile";
      EXPECT_EQ(CheckBoxedSquare(Library(&OtworzPowBMP, t + s), 24), "") << "enlarged tile";
    }
  for (const auto& w : WordStems())
    for (const char* kind : {"Nor", "Kon"}) {
      SCOPED_TRACE(w + " " + kind);
      const std::string dir = "Data/Res/Kar/" + std::string(kind) + "/";
      for (std::string s : kSets) EXPECT_EQ(CheckBoxedSquare(LoadJpeg(DataPath(dir + w + s + ".xji")), 48), "") << s;
      EXPECT_EQ(CheckBoxedSquare(LoadJpeg(DataPath(dir + "Pow/" + w + "_b.xji")), 48), "") << "enlarged";
    }
}

TEST(ArtFit, FormPicturesReachTheirBorderColourIntoTheCornersOfTheirWindow) {
  struct Form {
    std::string file;
    int origin;  // where the window's region begins (both axes)
  };
  for (std::string s : kSets)
    for (const Form& f : {Form{"Data/kom" + s + ".xji", 0}, Form{"Data/Intf/wyn" + s + ".xji", 2}, Form{"Data/sph.xji", 0}}) {
      SCOPED_TRACE(f.file);
      Picture p = LoadJpeg(DataPath(f.file));
      const Colour edge = Of(p.at(p.w / 2, f.origin + 1));
      // The border begins at the window's edge: no light strip runs outside it.
      for (int d = f.origin + 1; d <= f.origin + 3; ++d)
        for (auto [x, y] : {std::pair{p.w / 2, d}, {p.w / 2, p.h - 1 - d + f.origin}, {d, p.h / 2},
                            {p.w - 1 - d + f.origin, p.h / 2}})
          EXPECT_LE(Distance(Of(p.at(x, y)), edge), 48) << "light edge at " << x << "," << y;
      // Along each corner's diagonal, from just inside the region's rounding inwards.
      for (int t = f.origin + 3; t <= f.origin + 5; ++t)
        for (auto [x, y] : {std::pair{t, t}, {p.w - 1 - t + f.origin, t}, {t, p.h - 1 - t + f.origin},
                            {p.w - 1 - t + f.origin, p.h - 1 - t + f.origin}})
          EXPECT_LE(Distance(Of(p.at(x, y)), edge), 48) << "light corner at " << x << "," << y;
    }
}

TEST(ArtFit, NothingOfATaskSymbolIsCutOffAtTheBottomOfTheScreen) {
  // The symbol stands on the bottom edge of the screen: its shape keeps clear of the picture's
  // bottom edge.
  for (std::string s : kSets)
    for (const char* sym : {"mmysl", "msluch"}) {
      SCOPED_TRACE(sym + s);
      Picture m = LoadBmp(DataPath("Data/Res/" + std::string(sym) + s + ".xbi"));
      for (int y = m.h - 2; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) ASSERT_EQ(m.at(x, y), kBlack) << "row " << y << " at " << x;
    }
}

TEST(ArtFit, NoTwoContoursAreAlike) {
  for (std::string file : {"Pow/%_b", "%_b", "%_s"}) {
    SCOPED_TRACE(file);
    std::vector<std::vector<double>> lines;
    for (const auto& w : WordStems()) {
      std::string f = file;
      f.replace(f.find('%'), 1, w);
      lines.push_back(LineCells(LoadJpeg(DataPath("Data/Res/Kar/Kon/" + f + ".xji")), 12));
    }
    double least = 1;
    for (size_t a = 0; a < lines.size(); ++a)
      for (size_t b = a + 1; b < lines.size(); ++b) {
        double u = Unlikeness(lines[a], lines[b]);
        least = std::min(least, u);
        EXPECT_GT(u, 0.2) << WordStems()[a] << " and " << WordStems()[b] << " have nearly the same contour";
      }
    std::printf("%s: least unlikeness of two contours %.3f\n", file.c_str(), least);
  }
}

TEST(ArtFit, TheButtonPanelOfEveryBoardEndsBeforeTheRightEdgeOfTheScreen) {
  // The board behind the buttons (x 940 to 1016 of 1024): the panel is seen between them and
  // the screen's edge, and the board's own background shows again at its last columns.
  for (std::string s : kSets)
    for (int v = 1; v <= 3; ++v) {
      SCOPED_TRACE("t" + std::to_string(v) + s);
      Picture p = LoadJpeg(DataPath("Data/Res/t" + std::to_string(v) + s + ".xji"));
      auto meanColumn = [&](int x) {
        Colour m{0, 0, 0};
        const int top = Scaled(120, s), bottom = Scaled(420, s);
        for (int y = top; y < bottom; ++y) {
          Colour c = Of(p.at(x, y));
          m.r += c.r, m.g += c.g, m.b += c.b;
        }
        const double n = bottom - top;
        return Colour{m.r / n, m.g / n, m.b / n};
      };
      const Colour outside = meanColumn(Scaled(926, s)), panel = meanColumn(Scaled(978, s)),
                   edge = meanColumn(p.w - 2);
      EXPECT_GT(Distance(panel, outside), 45) << "no panel behind the buttons";
      EXPECT_LT(Distance(edge, outside), 45) << "the panel reaches the screen's right edge";
    }
}
