// The shared mechanics on their own: random placement and its draw limit, the rebuild, the
// vehicle's start point and the road, with the real vehicle and road pictures of the data set.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <memory>

#include "exercises/_mechanika.h"
#include "platform/vcl/graphics.h"
#include "screen.h"
#include "widgets/_cblad.h"
#include "widgets/_cludek.h"
#include "widgets/_losowanie.h"

namespace {

using exercisetest::SetScreen;

// Scripted draws: points given in order, x then y; counts what was drawn.
class ScriptedPoints {
public:
  // The hook captures this, so the script must stay where it was built while draws are made. The
  // range passed with a draw is ignored: the scripted value is returned as it is.
  explicit ScriptedPoints(std::deque<TPoint> points) : points(std::move(points)) {
    exercises::test::SetPlacementDraws([this](int) { return Next(); });
  }
  // Removes the hook, which would otherwise call into a dead object from the next test that places
  // something.
  ~ScriptedPoints() { exercises::test::SetPlacementDraws(nullptr); }
  // Counts single coordinates, so one point adds 2.
  int drawn = 0;

private:
  int Next() {
    ++drawn;
    // A spent script yields (0, 0), which lies outside the play area, so further draws are
    // rejected until the limit ends the search. Points are dropped after their y, so the script
    // can only run dry between two points.
    if (points.empty()) return 0;
    int v = wantY ? points.front().y : points.front().x;
    // The point stays at the front until its y is taken: {500, 300} gives 500 on the first call,
    // then 300.
    if (wantY) points.pop_front();
    wantY = !wantY;
    return v;
  }
  std::deque<TPoint> points;
  bool wantY = false;
};

class Mechanics : public ::testing::Test {
protected:
  void SetUp() override {
    // The screen size is global and an earlier test may have changed it, so it is set before the
    // vehicle is made. Tests that switch size later keep this vehicle and this play area.
    SetScreen(1024, 768);
    vehicle = std::make_unique<CLudek>(nullptr, 0, 0, display.Canvas(), background.Canvas(),
                                       scene.Canvas(), "pojazd");
    playArea = Rect(35, 35, 920, 650);
  }
  // Declared before the vehicle, so they are destroyed after it and the canvases it was given
  // outlive it.
  TBitmap display, background, scene;
  std::unique_ptr<CLudek> vehicle;
  TRect playArea;
};

TEST_F(Mechanics, PlacementGivesUpAtTheThousandthDrawEvenWhenItWouldFit) {
  const TPoint outside{0, 0}, fits{500, 300};
  // After 998 rejected points the 999th is tested and taken. After 999 the fitting one is the
  // 1000th, which the default rule draws but does not test.
  for (int rejected : {998, 999}) {
    std::deque<TPoint> points(size_t(rejected), outside);
    points.push_back(fits);
    ScriptedPoints script(points);
    if (rejected == 998) {
      TPoint p = RandomPlace(playArea, *vehicle, {}, PlacementRule{});
      EXPECT_EQ(p, fits);
      // Two coordinates for each of the 998 rejected points and for the accepted one.
      EXPECT_EQ(script.drawn, 2 * 999);
    } else {
      try {
        RandomPlace(playArea, *vehicle, {}, PlacementRule{});
        ADD_FAILURE() << "the 1000th draw was used";
      } catch (CBlad& e) {
        EXPECT_EQ(e.Code(), 3);
        EXPECT_EQ(std::string(e.Text()), "Powtórzone losowanie obiektów");
      }
      // The last point was drawn in full before the failure was raised.
      EXPECT_EQ(script.drawn, 2 * 1000);
    }
  }
  // A type that tests a thousand draws takes the 1000th.
  std::deque<TPoint> points(999, outside);
  points.push_back(fits);
  ScriptedPoints script(points);
  PlacementRule thousand;
  thousand.testedDraws = 1000;
  EXPECT_EQ(RandomPlace(playArea, *vehicle, {}, thousand), fits);
}

TEST_F(Mechanics, PlacementKeepsInsideThePlayAreaLessItsMargin) {
  for (auto size : {exercisetest::ScreenSize{1024, 768}, exercisetest::ScreenSize{800, 600}}) {
    SetScreen(size.width, size.height);
    // The margin scales with the screen while playArea stays at full size. It is 110 at 1024,
    // giving limits 810 and 540, and 85.9 at 800, giving about 834.1 and 564.1.
    const double m = 110 * ScreenScale;
    const double right = playArea.Right - m, bottom = playArea.Bottom - m;
    // Both borders are exclusive: x 35 fails and 36 passes, 809 passes and 810 fails. On the small
    // screen the last good x is 834, the whole number just below 834.06. The y cases follow the
    // same pattern.
    struct Case {
      double x, y;
      bool accepted;
    } cases[] = {{double(playArea.Left), 300, false},   {playArea.Left + 1.0, 300, true},
                 {std::ceil(right) - 1, 300, true},     {std::ceil(right), 300, false},
                 {500, double(playArea.Top), false},    {500, std::ceil(bottom) - 1, true},
                 {500, std::ceil(bottom), false}};
    for (const Case& c : cases) {
      TPoint p{int(c.x), int(c.y)};
      // The second point is acceptable at both sizes, so a rejected case ends with a different
      // result instead of running into the draw limit.
      ScriptedPoints script({p, {500, 300}});
      EXPECT_EQ(RandomPlace(playArea, *vehicle, {}, PlacementRule{}) == p, c.accepted)
          << size.width << ": " << p.x << ", " << p.y;
    }
  }
  SetScreen(1024, 768);
}

TEST_F(Mechanics, PlacementKeepsClearOfEarlierObjects) {
  const TRect r = Rect(400, 200, 480, 280);  // 80 x 80
  const double vw = vehicle->Width(), vh = vehicle->Height();
  // The new object is taken to be as wide as the old one, and the gap must let the vehicle through
  // with a tenth to spare. With a vehicle 105 wide: 400 - 115.5 - 80 - 1 = 203.5, so 203 is the
  // last x that passes.
  const int leftEdge = int(std::floor(r.Left - 1.1 * vw - r.Width() - 1));
  // On this side the old object's right edge counts and no width is added. With the same vehicle:
  // 480 + 115.5 + 1 = 596.5, so 597 is the first x that passes.
  const int rightEdge = int(std::ceil(r.Right + 1.1 * vw + 1));
  const int topEdge = int(std::floor(r.Top - 1.1 * vh - r.Height() - 1));
  const int bottomEdge = int(std::ceil(r.Bottom + 1.1 * vh + 1));
  const TPoint fallback{100, 500};
  // Each limit is tried together with the pixel just past it. The last case is too close in x but
  // clear in y and is accepted: being clear on one axis is enough.
  struct Case {
    TPoint p;
    bool accepted;
  } cases[] = {{{leftEdge, 230}, true},     {{leftEdge + 1, 230}, false},
               {{rightEdge, 230}, true},    {{rightEdge - 1, 230}, false},
               {{430, topEdge}, true},      {{430, topEdge + 1}, false},
               {{430, bottomEdge}, true},   {{430, bottomEdge - 1}, false},
               {{leftEdge + 1, topEdge}, true}};
  for (const Case& c : cases) {
    ScriptedPoints script({c.p, fallback});
    EXPECT_EQ(RandomPlace(playArea, *vehicle, {r}, PlacementRule{}) == c.p, c.accepted)
        << c.p.x << ", " << c.p.y;
  }
  // Factors of other types: none to the right, and the height in the x test.
  PlacementRule tight;
  // The gap after an object becomes the plain vehicle width, so a point that the usual factor of
  // 1.1 would reject is taken.
  tight.factorAfter = 1.0;
  ScriptedPoints a({{int(r.Right + vw + 1), 230}, fallback});
  EXPECT_EQ(RandomPlace(playArea, *vehicle, {r}, tight).x, int(r.Right + vw + 1));
  PlacementRule tall;
  tall.heightInXTest = true;
  const TRect narrow = Rect(400, 200, 440, 300);  // 40 x 100
  // One pixel past the limit that holds when the height of 100 stands in for the width of 40. With
  // the width the limit would lie 60 pixels further right and this point would pass, so getting
  // the fallback shows that the height was used.
  int x = int(std::floor(narrow.Left - 1.1 * vw - 100 - 1)) + 1;
  ScriptedPoints b({{x, 230}, fallback});
  EXPECT_EQ(RandomPlace(playArea, *vehicle, {narrow}, tall), fallback);
}

TEST(Rebuild, AgainAfterAPlacementFailureOnly) {
  // Code 3 leads to another attempt, while other codes pass straight on to the caller. Every
  // failed attempt is cleaned up, including the last: {3, 1} makes two attempts and two cleanups,
  // then raises 1.
  struct Case {
    std::vector<int> codes;  // failure codes of the attempts, 0 for success
    int attempts, cleanups;
    int raised;  // 0: none
  } cases[] = {{{0}, 1, 0, 0},
               {{3, 3, 0}, 3, 2, 0},
               {{3, 1}, 2, 2, 1},
               {{100}, 1, 1, 100},
               {std::vector<int>(kMaxBuildAttempts + 5, 3), kMaxBuildAttempts, kMaxBuildAttempts, 3}};
  // The last row holds five codes more than the limit, so an attempt too many would show as a
  // wrong count rather than read past the end of the vector.
  for (const Case& c : cases) {
    int attempts = 0, cleanups = 0, raised = 0;
    try {
      BuildWithRebuild(
          [&] {
            // The counter also picks the code, so attempt n meets the n-th entry.
            int code = c.codes[size_t(attempts++)];
            if (code) throw CBlad(int16_t(code), "x");
          },
          [&] { ++cleanups; });
    } catch (CBlad& e) {
      raised = e.Code();
    }
    EXPECT_EQ(attempts, c.attempts);
    EXPECT_EQ(cleanups, c.cleanups);
    EXPECT_EQ(raised, c.raised);
  }
}

TEST_F(Mechanics, StartPointNeverOnOrAgainstAnObject) {
  const int vw = vehicle->Width(), vh = vehicle->Height();
  const TRect r = Rect(400, 200, 480, 280);
  StartRule box;
  // Touching edges count as contact: at r.Left - vw the vehicle's right edge falls on the object's
  // left edge. One pixel of distance is enough, unlike the wide gap that placement asks for.
  EXPECT_FALSE(StartPointFree(r.Left - vw, 230, playArea, *vehicle, {r}, box));
  EXPECT_TRUE(StartPointFree(r.Left - vw - 1, 230, playArea, *vehicle, {r}, box));
  EXPECT_FALSE(StartPointFree(r.Right, 230, playArea, *vehicle, {r}, box));
  EXPECT_TRUE(StartPointFree(r.Right + 1, 230, playArea, *vehicle, {r}, box));
  EXPECT_FALSE(StartPointFree(430, r.Top - vh, playArea, *vehicle, {r}, box));
  EXPECT_TRUE(StartPointFree(430, r.Bottom + 1, playArea, *vehicle, {r}, box));
  // The play area, the vehicle's size scaled once more.
  SetScreen(800, 600);
  const TRect small = Rect(27, 27, 718, 507);
  // The width is multiplied by the scale here although the vehicle was not rebuilt. With a width
  // of 105: 718 - 82.03 = 635.97, so edge is 636 and 635 is the last free x.
  const int edge = int(std::ceil(small.Right - vw * ScreenScale));
  EXPECT_TRUE(StartPointFree(edge - 1, 100, small, *vehicle, {}, box));
  EXPECT_FALSE(StartPointFree(edge, 100, small, *vehicle, {}, box));
  EXPECT_FALSE(StartPointFree(27, 100, small, *vehicle, {}, box));
  StartRule pixels;
  // Now the unscaled width counts, and the right border itself is still excluded.
  pixels.scaledVehicle = false;
  EXPECT_FALSE(StartPointFree(small.Right - vw, 100, small, *vehicle, {}, pixels));
  EXPECT_TRUE(StartPointFree(small.Right - vw - 1, 100, small, *vehicle, {}, pixels));
  SetScreen(1024, 768);
}

TEST_F(Mechanics, StartPointFoundOnACrowdedBoardAndNoHangOnAFullOne) {
  const int vw = vehicle->Width(), vh = vehicle->Height();
  // Objects tile the play area but leave one spot where the vehicle just fits.
  const TPoint hole{600, 400};
  std::vector<TRect> objects;
  // Tiles of 49 pixels at a step of 50 leave gaps of one pixel, far too narrow for the vehicle.
  for (int y = 0; y < 768; y += 50)
    for (int x = 0; x < 1024; x += 50) {
      TRect r = Rect(x, y, x + 49, y + 49);
      // Drops the tiles that meet the vehicle's rectangle at the hole, grown by one pixel on each
      // side because touching is not allowed.
      bool nearHole = r.Right >= hole.x - 1 && r.Left <= hole.x + vw + 1 && r.Bottom >= hole.y - 1 &&
                      r.Top <= hole.y + vh + 1;
      if (!nearHole) objects.push_back(r);
    }
  RandomSeed(7);
  TPoint p = RandomStart(playArea, *vehicle, objects, StartRule{});
  // The result is checked by the rule and not against the hole, since the dropped tiles may free
  // neighbouring points as well.
  EXPECT_TRUE(StartPointFree(p.x, p.y, playArea, *vehicle, objects, StartRule{})) << p.x << ", " << p.y;

  std::vector<TRect> full{Rect(0, 0, 1024, 768)};
  TPoint none = RandomStart(playArea, *vehicle, full, StartRule{});
  // With no free point the search ends without an exception and returns the first point inside the
  // play area, (36, 36), even though it lies on the object.
  EXPECT_EQ(none, Point(playArea.Left + 1, playArea.Top + 1));
}

TEST_F(Mechanics, RoadStandsOnTheBottomEdgeInDisplayAndScene) {
  for (auto size : {exercisetest::ScreenSize{1024, 768}, exercisetest::ScreenSize{800, 600}}) {
    SetScreen(size.width, size.height);
    const char* suffix = size.width == 800 ? "_s" : "_b";
    TBitmap left, middle;
    left.LoadFromFile(std::string("Data/Res/lewo") + suffix + ".xbi");
    middle.LoadFromFile(std::string("Data/Res/srodek") + suffix + ".xbi");
    for (TBitmap* b : {&display, &background, &scene}) {
      b->SetSize(size.width, size.height);
      // A marker colour, so that pixels the road did not touch can be recognised afterwards.
      b->Canvas()->Brush->Color = TColor(0x123456);
      b->Canvas()->FillRect(Rect(0, 0, size.width, size.height));
    }
    const int x0 = int(300 * ScreenScale);
    // Negative values that a drawn road cannot give, so a callback that never ran fails the
    // comparison.
    TPoint start{-1, -1};
    DrawRoadPieces(display.Canvas(), scene.Canvas(), x0, std::nullopt, 4,
                   [&](int x, int y) { start = {x, y}; });
    // The callback gets the joint between the left end and the first middle piece. The left end's
    // height sets the top of the road, so its lower edge meets the bottom of the screen.
    EXPECT_EQ(start, Point(x0 + left.Width(), size.height - left.Height()));
    // The middle pieces are copied plainly: the first one's pixels show as they are.
    const int mx = start.x + middle.Width() / 2, my = start.y + middle.Height() / 2;
    EXPECT_EQ(display.Canvas()->Pixel(mx, my), middle.Canvas()->Pixel(middle.Width() / 2, middle.Height() / 2));
    EXPECT_EQ(scene.Canvas()->Pixel(mx, my), display.Canvas()->Pixel(mx, my));
    // The background is not passed to the drawing, so it has to keep the bare board.
    EXPECT_EQ(background.Canvas()->Pixel(mx, my), TColor(0x123456));
    // Above the road nothing changed.
    EXPECT_EQ(display.Canvas()->Pixel(mx, start.y - 1), TColor(0x123456));
  }
  SetScreen(1024, 768);
}

TEST_F(Mechanics, RoadLeftEndEndingAtAPointAndEveryMiddlePieceAtItsPlace) {
  for (auto size : {exercisetest::ScreenSize{1024, 768}, exercisetest::ScreenSize{800, 600}}) {
    SetScreen(size.width, size.height);
    const char* suffix = size.width == 800 ? "_s" : "_b";
    TBitmap left, middle, right;
    left.LoadFromFile(std::string("Data/Res/lewo") + suffix + ".xbi");
    middle.LoadFromFile(std::string("Data/Res/srodek") + suffix + ".xbi");
    right.LoadFromFile(std::string("Data/Res/prawo") + suffix + ".xbi");
    for (TBitmap* b : {&display, &scene}) {
      b->SetSize(size.width, size.height);
      b->Canvas()->Brush->Color = TColor(0x123456);
      b->Canvas()->FillRect(Rect(0, 0, size.width, size.height));
    }
    // A fractional end point shows where rounding happens: the picture's width is subtracted first
    // and the result is then cut. A picture 100 wide ending at 395.7 would start at 295.
    const double point = 400.7 - 5 * ScreenScale;
    RoadLayout road;
    road.left = 9999;  // not used when the left end ends at a point
    road.leftEndRight = point;
    road.middles = 3;
    TPoint start{-1, -1};
    road.afterLeftEnd = [&](int x, int y) { start = {x, y}; };
    std::vector<std::array<int, 3>> middles;
    road.eachMiddle = [&](int k, int x, int y) {
      // Called before the piece covers its place.
      EXPECT_EQ(display.Canvas()->Pixel(x + middle.Width() / 2, y + middle.Height() / 2),
                TColor(0x123456));
      // Recorded here and compared after the drawing, which checks the count, the order and the
      // places together.
      middles.push_back({k, x, y});
    };
    RoadPlace place = DrawRoadPieces(display.Canvas(), scene.Canvas(), road);

    const int x0 = int(point - left.Width()), y = size.height - left.Height();
    EXPECT_EQ(place.left, x0);
    EXPECT_EQ(place.top, y);
    EXPECT_EQ(start, Point(x0 + left.Width(), y));
    // Ends the test on a wrong count, because the loop below indexes three entries.
    ASSERT_EQ(middles.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(middles[k][0], k);
      EXPECT_EQ(middles[k][1], start.x + k * middle.Width());
      EXPECT_EQ(middles[k][2], y);
    }
    // The right edge includes the right end piece, which follows directly on the third middle
    // piece.
    EXPECT_EQ(place.right, start.x + 3 * middle.Width() + right.Width());
    // Nothing left of the left end was drawn; the last middle piece shows as it is.
    EXPECT_EQ(display.Canvas()->Pixel(x0 - 1, y + left.Height() / 2), TColor(0x123456));
    // The centre of the piece with index 2, so two whole widths lie before it.
    const int mx = start.x + 2 * middle.Width() + middle.Width() / 2, my = y + middle.Height() / 2;
    EXPECT_EQ(scene.Canvas()->Pixel(mx, my),
              middle.Canvas()->Pixel(middle.Width() / 2, middle.Height() / 2));
  }
  SetScreen(1024, 768);
}

TEST_F(Mechanics, RoadWithAMissingPieceFailsWithCodeOne) {
  // The right end is not in the list, so the failure comes after the left end and the middle
  // pieces have been drawn.
  exercisetest::PartialData data({"lewo_b.xbi", "mlewo_b.xbi", "srodek_b.xbi"});
  for (TBitmap* b : {&display, &scene}) {
    b->SetSize(1024, 768);
    b->Canvas()->Brush->Color = TColor(0x123456);
    b->Canvas()->FillRect(Rect(0, 0, 1024, 768));
  }
  TPoint start{-1, -1};
  try {
    DrawRoadPieces(display.Canvas(), scene.Canvas(), 300, std::nullopt, 4,
                   [&](int x, int y) { start = {x, y}; });
    ADD_FAILURE();
  } catch (CBlad& e) {
    EXPECT_EQ(e.Code(), 1);
    EXPECT_EQ(std::string(e.Text()), kMissingDataText);
  }
  // What was drawn before stays: the left end and the middle pieces.
  ASSERT_GT(start.x, 300);
  // Five pixels into the first middle piece, past the joint, so a changed colour there comes from
  // that piece.
  EXPECT_NE(display.Canvas()->Pixel(start.x + 5, start.y + 5), TColor(0x123456));
}

}  // namespace
