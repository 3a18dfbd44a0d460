// The vehicle: loading, drawing, turns with their timings, the nod, and the touch and near
// tests over small area-map fixtures.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "_cludek.h"
#include "_ekran.h"
#include "fixtures.h"
#include "platform/win/clock.h"

namespace {

using fixtures::Colour;

constexpr int kW = 10, kH = 8;  // frame size
constexpr Colour kSceneColour = 0x404040;
constexpr Colour kDisplayColour = 0x202020;

// Frame i is a rectangle of colour FrameColour(i) with a one-pixel white rim.
Colour FrameColour(int i) { return (Colour(10 * i + 5) << 16) | 0x64C8; }
bool InShape(int x, int y) { return x >= 1 && y >= 1 && x <= kW - 2 && y <= kH - 2; }

// TColor is 0x00BBGGRR, the fixtures' colours 0xRRGGBB.
TColor AsTColor(Colour c) { return RGB(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)); }

void WriteFrames(const char* name, int skipMask = -1) {
  for (int i = 0; i < 8; ++i) {
    std::string n = std::to_string(i);
    if (i != skipMask)
      fixtures::WriteBmp(std::string("Data/m") + name + "_b_" + n + ".xbi", kW, kH,
                         [](int x, int y) { return InShape(x, y) ? fixtures::kWhite : fixtures::kBlack; });
    fixtures::WriteBmp(std::string("Data/") + name + "_b_" + n + ".xbi", kW, kH,
                       [i](int x, int y) { return InShape(x, y) ? FrameColour(i) : fixtures::kWhite; });
  }
}

void WriteArea(const char* name, int w, int h, const std::function<bool(int, int)>& solid) {
  fixtures::WriteBmp(std::string("Data/") + name + "_b_obszar.xbi", w, h,
                     [&](int x, int y) { return solid(x, y) ? fixtures::kBlack : fixtures::kWhite; });
}

struct Shown {
  int frame;
  double atMs;
};

// The test clock for the timings of turns: exact whatever the machine's load.
struct TestClock {
  TestClock() { platform::SetManualClock(true); }
  ~TestClock() { platform::SetManualClock(false); }
};

class Vehicle : public ::testing::Test {
protected:
  void SetUp() override {
    platform::SetTimeScale(1.0);
    ScreenMode = 2;
    for (TBitmap* b : {&display, &background, &scene}) b->SetSize(100, 80);
    scene.Canvas()->Brush->Color = AsTColor(kSceneColour);
    scene.Canvas()->FillRect(Rect(0, 0, 100, 80));
    display.Canvas()->Brush->Color = AsTColor(kDisplayColour);
    display.Canvas()->FillRect(Rect(0, 0, 100, 80));
  }
  void TearDown() override {
    ClearGameScreen();
    ScreenMode = 0;
  }

  std::unique_ptr<CLudek> Make(int x, int y, int areaW = kW, int areaH = kH,
                               std::function<bool(int, int)> solid = [](int, int) { return false; }) {
    WriteFrames("wozek");
    WriteArea("wozek", areaW, areaH, solid);
    return std::make_unique<CLudek>(nullptr, x, y, display.Canvas(), background.Canvas(), scene.Canvas(),
                                    "wozek");
  }

  // The frame shown on the display in the middle of the figure, -1 for none.
  int FrameOnDisplay(const CLudek& v) {
    TColor c = display.Canvas()->Pixel(v.position.Left + kW / 2, v.position.Top + kH / 2);
    for (int i = 0; i < 8; ++i)
      if (c == AsTColor(FrameColour(i))) return i;
    return -1;
  }

  // Records each repaint of the game screen with the frame it shows.
  void Record(const CLudek& v) {
    shown.clear();
    SetGameScreen([this, &v] { shown.push_back({FrameOnDisplay(v), platform::NowMs()}); });
  }
  std::vector<int> Frames() const {
    std::vector<int> f;
    for (auto& s : shown) f.push_back(s.frame);
    return f;
  }

  fixtures::ScratchDir dir;
  TBitmap display, background, scene;
  std::vector<Shown> shown;
};

TEST_F(Vehicle, LoadsFacingDownAndDrawsThroughItsMask) {
  auto v = Make(20, 30);
  EXPECT_EQ(v->Direction(), CLudek::Down);
  EXPECT_EQ(v->Width(), kW);
  EXPECT_EQ(v->Height(), kH);
  EXPECT_EQ(v->position, Rect(20, 30, 30, 38));

  v->Draw();
  EXPECT_EQ(FrameOnDisplay(*v), 4);
  // Outside the shape the display keeps what it showed.
  EXPECT_EQ(display.Canvas()->Pixel(20, 30), AsTColor(kDisplayColour));
  EXPECT_EQ(display.Canvas()->Pixel(29, 37), AsTColor(kDisplayColour));
  EXPECT_EQ(display.Canvas()->CopyMode, SRCCOPY);

  v->MoveBy(15, -10);
  EXPECT_EQ(v->position, Rect(35, 20, 45, 28));
  EXPECT_EQ(FrameOnDisplay(*v), 4);
  // The old place shows the scene again.
  EXPECT_EQ(display.Canvas()->Pixel(25, 34), AsTColor(kSceneColour));
  v->Erase();
  EXPECT_EQ(display.Canvas()->Pixel(40, 24), AsTColor(kSceneColour));
}

TEST_F(Vehicle, TurnsTheShorterWay) {
  struct Case {
    int from, to;
    std::vector<int> frames;
  };
  const Case cases[] = {
      {0, 0, {}},
      {0, 2, {1, 2}},
      {0, 4, {7, 6, 5, 4}},  // exactly opposite: downward
      {0, 6, {7, 6}},
      {6, 2, {5, 4, 3, 2}},
      {2, 6, {1, 0, 7, 6}},
      {7, 1, {0, 1}},
      {1, 7, {0, 7}},
      {4, 5, {5}},
      {3, 0, {2, 1, 0}},
  };
  auto v = Make(20, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    v->TurnTo(static_cast<int8_t>(c.from), 0);
    Record(*v);
    bool turned = v->TurnTo(static_cast<int8_t>(c.to), 0);
    EXPECT_EQ(turned, c.from != c.to);
    EXPECT_EQ(Frames(), c.frames);
    EXPECT_EQ(v->Direction(), c.to);
  }
}

TEST_F(Vehicle, TurnTimingsFollowTheFrameTime) {
  TestClock clock;
  auto v = Make(20, 30);
  v->TurnTo(0, 0);
  Record(*v);
  double start = platform::NowMs();
  ASSERT_TRUE(v->TurnTo(4, 100));
  ASSERT_EQ(Frames(), (std::vector<int>{7, 6, 5, 4}));
  // 7 and 6 at once, then 5 and 4 a frame time apart each.
  const double expected[] = {0, 0, 100, 200};
  for (int k = 0; k < 4; ++k) {
    EXPECT_GE(shown[k].atMs - start, expected[k] - 0.5) << k;
    EXPECT_LT(shown[k].atMs - start, expected[k] + 1) << k;
  }
  // A one-step turn shows its target at once.
  start = platform::NowMs();
  Record(*v);
  ASSERT_TRUE(v->TurnTo(5, 100));
  EXPECT_EQ(Frames(), std::vector<int>{5});
  EXPECT_LT(platform::NowMs() - start, 1);
}

TEST_F(Vehicle, DirectionsOutsideTheEightAreRefused) {
  auto v = Make(20, 30);
  v->Draw();
  Record(*v);
  for (int bad : {8, 9, -1, 100, -128, 127}) {
    EXPECT_FALSE(v->TurnTo(static_cast<int8_t>(bad), 100)) << bad;
    EXPECT_EQ(v->Direction(), CLudek::Down);
  }
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(FrameOnDisplay(*v), 4);
}

TEST_F(Vehicle, ANegativeFrameTimeDoesNotWait) {
  TestClock clock;
  auto v = Make(20, 30);
  v->TurnTo(0, 0);
  double start = platform::NowMs();
  EXPECT_TRUE(v->TurnTo(4, -100));
  EXPECT_LT(platform::NowMs() - start, 1);
  EXPECT_EQ(v->Direction(), CLudek::Down);
}

TEST_F(Vehicle, NodTurnsThroughAllFramesEachTime) {
  TestClock clock;
  auto v = Make(20, 30);
  Record(*v);
  double start = platform::NowMs();
  v->Nod(1);
  EXPECT_EQ(Frames(), (std::vector<int>{3, 2, 1, 0, 7, 6, 5, 4}));
  // Two four-step turns of 30 ms frames: 60 ms each.
  EXPECT_GE(platform::NowMs() - start, 119.5);
  EXPECT_LT(platform::NowMs() - start, 121);
  EXPECT_EQ(v->Direction(), CLudek::Down);

  Record(*v);
  v->Nod(2);
  EXPECT_EQ(shown.size(), 16u);
  for (int none : {0, -3}) {
    Record(*v);
    v->Nod(none);
    EXPECT_TRUE(shown.empty());
  }
}

TEST_F(Vehicle, TurnsWithoutAGameScreen) {
  auto v = Make(20, 30);
  ClearGameScreen();
  EXPECT_TRUE(v->TurnTo(CLudek::Right, 0));
  EXPECT_EQ(FrameOnDisplay(*v), CLudek::Right);
}

// The figure at (20, 30), 10 x 8, solid only at (2, 5): at (22, 35) on the board.
TEST_F(Vehicle, TouchesOnlyWhereTheBorderCrossesASolidPixel) {
  auto v = Make(20, 30, kW, kH, [](int x, int y) { return x == 2 && y == 5; });
  struct Case {
    TRect r;
    bool hits;
  };
  const Case cases[] = {
      {Rect(22, 33, 40, 50), true},    // left edge column
      {Rect(5, 33, 22, 50), true},     // right edge: the column just past the picture
      {Rect(0, 35, 30, 60), true},     // top edge row
      {Rect(0, 0, 30, 35), true},      // bottom edge row
      {Rect(23, 33, 40, 50), false},   // left edge one column further
      {Rect(5, 33, 21, 50), false},
      {Rect(22, 36, 40, 50), false},   // below the pixel
      {Rect(0, 0, 100, 80), false},    // the figure lies wholly inside
      {Rect(22, 35, 22, 35), true},    // a single point
  };
  for (const Case& c : cases)
    EXPECT_EQ(v->HitsRect(c.r), c.hits) << c.r.Left << "," << c.r.Top << "," << c.r.Right << "," << c.r.Bottom;
}

TEST_F(Vehicle, NearCountsFivePixelsAroundTheRectangle) {
  auto v = Make(20, 30, kW, kH, [](int x, int y) { return x == 2 && y == 5; });
  struct Case {
    TRect r;
    bool near;
  };
  const Case cases[] = {
      {Rect(27, 35, 60, 60), true},   // 5 columns right of the pixel
      {Rect(28, 35, 60, 60), false},  // 6 columns
      {Rect(27, 40, 60, 60), true},   // grown top still reaches row 35
      {Rect(27, 41, 60, 60), false},
      {Rect(0, 35, 17, 60), true},    // right side: 5 past the coordinate just past the picture
      {Rect(0, 35, 16, 60), false},
      {Rect(0, 0, 40, 30), true},     // bottom side
      {Rect(0, 0, 40, 29), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r.Left << "," << c.r.Top << "," << c.r.Right << "," << c.r.Bottom);
    EXPECT_EQ(v->NearRect(c.r), c.near);
    EXPECT_FALSE(v->HitsRect(c.r));
  }
}

TEST_F(Vehicle, ASolidMiddleIsNotTouchedAtTheCorners) {
  auto v = Make(20, 30, kW, kH, [](int x, int y) { return x >= 4 && x <= 5 && y >= 3 && y <= 4; });
  EXPECT_FALSE(v->HitsRect(Rect(18, 28, 22, 32)));   // over the top-left corner
  EXPECT_FALSE(v->HitsRect(Rect(28, 36, 40, 40)));   // over the bottom-right corner
  EXPECT_TRUE(v->HitsRect(Rect(24, 0, 100, 100)));   // left edge through the middle
  EXPECT_TRUE(v->HitsRect(Rect(0, 0, 25, 34)));      // corner point (25, 34)
}

TEST_F(Vehicle, AnAreaMapOfAnotherSizeIsReadOnlyWithinItself) {
  {
    // Smaller than the frames: pixels beyond it count as empty.
    auto v = Make(20, 30, 4, 4, [](int, int) { return true; });
    EXPECT_TRUE(v->HitsRect(Rect(21, 0, 50, 100)));
    EXPECT_FALSE(v->HitsRect(Rect(28, 0, 50, 100)));
    EXPECT_FALSE(v->HitsRect(Rect(0, 36, 100, 100)));
    EXPECT_FALSE(v->NearRect(Rect(34, 0, 50, 100)));
  }
  {
    // Larger: only the frame's own size counts.
    auto v = Make(20, 30, 20, 20, [](int, int) { return true; });
    EXPECT_TRUE(v->HitsRect(Rect(29, 0, 50, 100)));
    EXPECT_FALSE(v->HitsRect(Rect(30, 0, 50, 100)));
    EXPECT_FALSE(v->HitsRect(Rect(0, 38, 100, 100)));
  }
}

TEST_F(Vehicle, AMissingOrDamagedFileFailsTheWholeLoad) {
  WriteArea("wozek", kW, kH, [](int, int) { return false; });
  WriteFrames("wozek", 5);
  EXPECT_THROW(CLudek(nullptr, 0, 0, display.Canvas(), background.Canvas(), scene.Canvas(), "wozek"), EFOpenError);

  WriteFrames("wozek");
  {
    std::FILE* f = std::fopen("Data/wozek_b_3.xbi", "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
  }
  EXPECT_THROW(CLudek(nullptr, 0, 0, display.Canvas(), background.Canvas(), scene.Canvas(), "wozek"), Exception);

  // The small set at screen mode 1 is not there.
  WriteFrames("wozek");
  ScreenMode = 1;
  EXPECT_THROW(CLudek(nullptr, 0, 0, display.Canvas(), background.Canvas(), scene.Canvas(), "wozek"), EFOpenError);
}

}  // namespace
