// The mechanics most exercise types share, each with the values that differ between types as
// parameters: random placement with its draw limit, the rebuild after a failed placement, the
// vehicle's random free start point, the road along the bottom of the board and the touch tests.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/vcl/types.h"
#include "widgets/_cludek.h"

class TCanvas;

// A saved top-left corner.
struct Pozycja {
  int x = 0;
  int y = 0;
};

// A draw below n from the shared generator (tests may script it, see exercises::test).
int PlacementDraw(int n);

// ---- random placement ----
struct PlacementRule {
  double margin = 110;      // × scale, kept free at the right and bottom of the play area
  double factorBefore = 1.1;  // vehicle sizes kept free left of and above an earlier object
  double factorAfter = 1.1;   // right of and below it
  bool heightInXTest = false;  // the earlier object's height stands for its width in the x test
  int testedDraws = 999;       // the draw after these fails with code 3 without being used
  // Further bounds of a type (a line the objects keep above, ...); empty: none.
  std::function<bool(double x, double y)> accept;
};

// A top-left corner inside the play area less the margin, clear of every earlier object
// (`earlier`: their screen rectangles, in index order), drawn x then y below the screen size.
// Raises CBlad code 3 "Powtórzone losowanie obiektów" when the draws run out.
TPoint RandomPlace(const TRect& playArea, const CLudek& vehicle, const std::vector<TRect>& earlier,
                   const PlacementRule& rule);

// Runs `attempt` until it ends without a placement failure; after each failure of any kind
// `cleanup` removes what the attempt built. A failure other than code 3 is raised again at once,
// and so is code 3 after kMaxBuildAttempts attempts.
constexpr int kMaxBuildAttempts = 20;
void BuildWithRebuild(const std::function<void()>& attempt, const std::function<void()>& cleanup);

// ---- the vehicle's start point ----
struct StartRule {
  // true: the vehicle's size multiplied by the scale once more in the play-area test (floating
  // point); false: in pixels, integer comparisons.
  bool scaledVehicle = true;
  // Box: refused when the vehicle's rectangle at the point overlaps or touches an object.
  // Gap: refused unless on one side of every object a gap of 0.1 vehicle sizes + 1 is kept.
  enum Clearance { Box, Gap } clearance = Box;
};

// Whether the vehicle may start with its top-left corner at (x, y).
bool StartPointFree(int x, int y, const TRect& playArea, const CLudek& vehicle,
                    const std::vector<TRect>& objects, const StartRule& rule);
// A free start point drawn x then y below the screen size. After kStartDraws draws in vain the
// points of the screen are scanned in order, so a free point is found whenever one exists;
// when none exists, the play area's top-left corner inside its edge.
constexpr int kStartDraws = 20000;
TPoint RandomStart(const TRect& playArea, const CLudek& vehicle, const std::vector<TRect>& objects,
                   const StartRule& rule);

// ---- the road ----
// The road: its left end, `middles` middle pieces and its right end, masked ends, from
// "Data\Res\" lewo / srodek / prawo with the size suffix, drawn into the display and the scene
// (never the background). All pieces share one top edge: `top`, or the bottom edge of the screen
// less the left end's height.
struct RoadLayout {
  // The left end's left edge.
  int left = 0;
  // When set, the point where the left end ends instead: its left edge is trunc(point − its
  // width), and `left` is not used.
  std::optional<double> leftEndRight;
  std::optional<int> top;
  int middles = 0;
  // The point right of the left end at the road's top, where the found objects start.
  std::function<void(int x, int y)> afterLeftEnd;
  // Middle piece k (from 0) at its top-left corner (x, y), before it is drawn there.
  std::function<void(int k, int x, int y)> eachMiddle;
};

// Where a drawn road stands: the left end's left edge, the common top edge, the right end's
// right edge.
struct RoadPlace {
  int left = 0;
  int top = 0;
  int right = 0;
};

// Draws the road. A piece that cannot be loaded: CBlad passes unchanged, anything else becomes
// code 1; what was drawn stays.
RoadPlace DrawRoadPieces(TCanvas* display, TCanvas* scene, const RoadLayout& road);
// The road with its left end at `left`.
void DrawRoadPieces(TCanvas* display, TCanvas* scene, int left, std::optional<int> top,
                    int middles, const std::function<void(int x, int y)>& afterLeftEnd);

// ---- touch tests ----
// The vehicle moved by (dx, dy) without drawing while `test` runs, then moved back.
template <class Test>
auto TryMove(CLudek& vehicle, int dx, int dy, Test&& test) {
  vehicle.Offset(dx, dy);
  struct Back {
    CLudek& v;
    int dx, dy;
    ~Back() { v.Offset(-dx, -dy); }
  } back{vehicle, dx, dy};
  return test();
}

namespace exercises::test {
// Replaces the draws of RandomPlace (null: the shared generator again).
void SetPlacementDraws(std::function<int(int)> draw);
}  // namespace exercises::test
