// The generated sizes leave room on the board: the exercises' random placement (a point in the
// play area less a margin, kept 1.1 vehicle sizes clear of every earlier object, given up at the
// 1000th draw, after which the exercise builds itself again) almost always succeeds.
#include <gtest/gtest.h>

#include <random>

#include "data_files.h"
#include "picturelibs/kamdel.h"

using namespace datatest;

namespace {

struct Box {
  int left, top, w, h;
};

struct Layout {
  int screenW, screenH;
  double scale;
  Box area;              // play area: left, top, and right/bottom in w/h
  int symbolH;           // task symbol height
  int objectW, objectH;  // the tiles or cards placed
  int vehicleW, vehicleH;
  int margin;            // right and bottom margin before scaling
};

// One build of nine objects: the model beside the task symbol and eight placed at random.
// Returns false when a placement gives up (the build would start again).
bool Build(const Layout& L, std::mt19937& rng) {
  const double s = L.scale;
  std::vector<Box> objects;
  const int symbolLeft = int(30 * s), symbolTop = L.screenH - L.symbolH;
  objects.push_back({int(symbolLeft + 15 * s), int(symbolTop + 15 * s), L.objectW, L.objectH});
  const double right = L.area.w, bottom = L.area.h;
  for (int k = 1; k < 9; ++k) {
    bool placed = false;
    for (int draws = 1; draws < 1000 && !placed; ++draws) {
      double x = std::uniform_int_distribution<int>(0, L.screenW - 1)(rng);
      double y = std::uniform_int_distribution<int>(0, L.screenH - 1)(rng);
      if (!(L.area.left < x && x < right - L.margin * s && L.area.top < y && y < bottom - L.margin * s)) continue;
      bool clear = true;
      for (const Box& r : objects) {
        double vw = L.vehicleW, vh = L.vehicleH;
        bool ok = x <= r.left - 1.1 * vw - r.w - 1 || x >= r.left + r.w + 1.1 * vw + 1 ||
                  y <= r.top - 1.1 * vh - r.h - 1 || y >= r.top + r.h + 1.1 * vh + 1;
        if (!ok) {
          clear = false;
          break;
        }
      }
      if (clear) {
        objects.push_back({int(x), int(y), L.objectW, L.objectH});
        placed = true;
      }
    }
    if (!placed) return false;
  }
  return true;
}

Layout LayoutFor(const std::string& set, bool cards) {
  const double s = ScaleOf(set);
  Layout L;
  L.screenW = set == "_b" ? 1024 : 800;
  L.screenH = set == "_b" ? 768 : 600;
  L.scale = s;
  L.area = {int(35 * s), int(35 * s), int(920 * s), int(650 * s)};
  L.symbolH = LoadBmp(DataPath("Data/Res/mysl" + set + ".xbi")).h;
  Picture vehicle = LoadBmp(DataPath("Data/pojazd" + set + "_0.xbi"));
  L.vehicleW = vehicle.w;
  L.vehicleH = vehicle.h;
  if (cards) {
    Picture card = LoadJpeg(DataPath("Data/Res/Kar/Nor/gruszka" + set + ".xji"));
    L.objectW = card.w, L.objectH = card.h, L.margin = 100;
  } else {
    TBitmap tile;
    EXPECT_TRUE(OtworzBMP(("d3" + set).c_str(), &tile));
    L.objectW = tile.Width(), L.objectH = tile.Height(), L.margin = 110;
  }
  return L;
}

}  // namespace

TEST(BoardPlacement, RandomPlacementsRarelyHaveToStartAgain) {
  std::mt19937 rng(20240611);
  for (std::string set : kSets)
    for (bool cards : {false, true}) {
      SCOPED_TRACE(set + (cards ? " cards" : " tiles"));
      Layout L = LayoutFor(set, cards);
      const int builds = 1000;
      int failed = 0;
      for (int i = 0; i < builds; ++i) failed += !Build(L, rng);
      EXPECT_LT(failed, builds / 50) << failed << " of " << builds << " builds had to start again";
    }
}
