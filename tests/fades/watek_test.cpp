// The fade-in worker on its own thread: the byte steps seen on the display at each step, the
// exact picture at the end (also in the scene), the pacing, and stopping it early.
#include "cards/board.h"

#include <memory>
#include <vector>

#include "_ckarta.h"
#include "_cwatek.h"
#include "_literkicyferki.h"

namespace {

using namespace board;

// Blue 0, green 200, red 254 on the display; the picture blue 255, green 0, red 255, except
// its last column, which equals the display.
const TColor kFrom = RGB(254, 200, 0);
const TColor kTo = RGB(255, 0, 255);
constexpr int kW = 12, kH = 7;
const TRect kAt = Rect(100, 50, 100 + kW, 50 + kH);

class Fade : public Board {
protected:
  void SetUp() override {
    Board::SetUp();
    pt::SetTimeScale(10);
    picture = Filled(kW, kH, kTo);
    picture->Canvas()->Brush->Color = kFrom;
    picture->Canvas()->FillRect(Rect(kW - 1, 0, kW, kH));
    display->Canvas()->Brush->Color = kFrom;
    display->Canvas()->FillRect(kAt);
    ClearGameScreen();
    SetGameScreen([this] {
      steps.push_back(Display(kAt.Left, kAt.Top));
      times.push_back(platform::NowMs());
      if (onStep) onStep(int(steps.size()));
    });
  }
  std::unique_ptr<CWatek> Start(TCanvas* sceneCanvas = nullptr) {
    return std::make_unique<CWatek>(false, display->Canvas(), picture->Canvas(), Rect(0, 0, kW, kH), kAt,
                                    sceneCanvas);
  }
  static int Blue(TColor c) { return GetBValue(c); }
  static int Green(TColor c) { return GetGValue(c); }
  static int Red(TColor c) { return GetRValue(c); }

  std::unique_ptr<TBitmap> picture;
  std::vector<TColor> steps;  // the display's top-left pixel at each repaint
  std::vector<double> times;
  std::function<void(int)> onStep;
};

TEST_F(Fade, FortyStepsOfTwoThenTheExactPicture) {
  auto w = Start(scene->Canvas());
  ASSERT_TRUE(pt::RunUntil([&] { return w->Finished(); }, 10000));
  ASSERT_EQ(steps.size(), 41u);  // 40 steps and the finish
  for (int k = 1; k <= 40; ++k) {
    TColor c = steps[k - 1];
    EXPECT_EQ(Blue(c), 2 * k) << k;          // 0 rises toward 255 by 2
    EXPECT_EQ(Green(c), 200 - 2 * k) << k;   // 200 falls toward 0 by 2
    EXPECT_EQ(Red(c), 255) << k;             // 1 below: there after the first step
  }
  EXPECT_EQ(steps[39], RGB(255, 120, 80));
  EXPECT_EQ(steps[40], kTo);
  for (int y = kAt.Top; y < kAt.Bottom; ++y)
    for (int x = kAt.Left; x < kAt.Right; ++x) {
      TColor expected = x == kAt.Right - 1 ? kFrom : kTo;  // an equal byte never changes
      EXPECT_EQ(Display(x, y), expected) << x << "," << y;
      EXPECT_EQ(Scene(x, y), expected) << x << "," << y;  // the finished picture is in the scene too
    }
  EXPECT_EQ(Display(kAt.Left - 1, kAt.Top), kDisplay);
  EXPECT_EQ(Display(kAt.Right, kAt.Bottom - 1), kDisplay);
  // Paced at 50 ms, the first two steps without a wait between them: the 40th step comes at
  // least 38 periods after the first.
  EXPECT_GE(times[39] - times[0], 38 * 50 - 0.5);
}

// On the test clock the pace is exact: the first two steps back to back, then one every 50 ms.
TEST_F(Fade, StepsFiftyMillisecondsApart) {
  pt::UseTestClock(true);
  auto w = Start(scene->Canvas());
  const bool finished = pt::RunUntil([&] { return w->Finished(); }, 10000);
  w.reset();
  pt::UseTestClock(false);
  ASSERT_TRUE(finished) << times.size() << " steps by " << platform::NowMs();
  ASSERT_EQ(times.size(), 41u);
  EXPECT_NEAR(times[1] - times[0], 0, 1);
  for (size_t k = 2; k < 40; ++k) EXPECT_NEAR(times[k] - times[k - 1], 50, 1) << k;
}

TEST_F(Fade, TheSceneStaysUntilTheEndAndWithoutASceneItIsNeverWritten) {
  onStep = [this](int k) {
    if (k <= 40) {
      EXPECT_EQ(Scene(kAt.Left, kAt.Top), kScene) << k;
    }
  };
  auto w = Start(scene->Canvas());
  pt::RunUntil([&] { return w->Finished(); }, 10000);
  EXPECT_EQ(Scene(kAt.Left, kAt.Top), kTo);

  scene->Canvas()->Brush->Color = kScene;
  scene->Canvas()->FillRect(kAt);
  steps.clear();
  auto v = Start();
  pt::RunUntil([&] { return v->Finished(); }, 10000);
  EXPECT_EQ(steps.size(), 41u);
  EXPECT_EQ(Scene(kAt.Left, kAt.Top), kScene);
}

TEST_F(Fade, AStopBeforeTheFirstStepDrawsNothing) {
  auto w = Start(scene->Canvas());
  w->Terminate();
  w->WaitFor();
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(Display(kAt.Left, kAt.Top), kFrom);
  EXPECT_EQ(Scene(kAt.Left, kAt.Top), kScene);
}

TEST_F(Fade, AStopAfterAStepKeepsThatStepAndSkipsTheFinish) {
  std::unique_ptr<CWatek> w;
  onStep = [&](int k) {
    if (k == 5) w->Terminate();
  };
  w = Start(scene->Canvas());
  pt::RunUntil([&] { return steps.size() >= 5; }, 10000);
  w->WaitFor();  // carries out a call the worker may have begun
  pt::RunFor(200);
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(Display(kAt.Left, kAt.Top), RGB(255, 190, 10));
  EXPECT_EQ(Scene(kAt.Left, kAt.Top), kScene);
}

TEST_F(Fade, DeletingARunningWorkerStopsAndAwaitsIt) {
  for (int stopAt : {1, 2, 17}) {
    steps.clear();
    auto w = Start(scene->Canvas());
    pt::RunUntil([&] { return int(steps.size()) >= stopAt; }, 10000);
    w.reset();  // from the main thread, between steps
    size_t seen = steps.size();
    pt::RunFor(300);
    EXPECT_EQ(steps.size(), seen) << stopAt;
    EXPECT_LT(seen, 41u);
  }
  // Never started at all.
  steps.clear();
  auto suspended = std::make_unique<CWatek>(true, display->Canvas(), picture->Canvas(), Rect(0, 0, kW, kH), kAt);
  suspended.reset();
  pt::RunFor(100);
  EXPECT_TRUE(steps.empty());
}

TEST_F(Fade, CardsAndTilesFadeInThroughTheirWorker) {
  auto* tile = new CLitCyf(200, 200, display->Canvas(), background->Canvas(), scene->Canvas(), "plus", 0, false,
                           false, form);
  tile->Visible = false;
  std::unique_ptr<CWatek> w(tile->StartFadeIn());
  EXPECT_TRUE(tile->Visible);
  pt::RunUntil([&] { return w->Finished(); }, 10000);
  EXPECT_EQ(steps.size(), 41u);
  for (auto [x, y] : {std::pair{0, 0}, {40, 40}, {79, 79}}) {
    EXPECT_EQ(Display(200 + x, 200 + y), tile->Picture()->Canvas()->Pixel(x, y));
    EXPECT_EQ(Scene(200 + x, 200 + y), tile->Picture()->Canvas()->Pixel(x, y));
  }

  steps.clear();
  auto* card = new CKarta(400, 200, display->Canvas(), background->Canvas(), scene->Canvas(), WordTable[3],
                          "Data//Res//Kar//Nor//", form, false, false);
  std::unique_ptr<CWatek> v(card->StartFadeIn());
  pt::RunUntil([&] { return v->Finished(); }, 10000);
  EXPECT_EQ(steps.size(), 41u);
  EXPECT_EQ(Display(445, 245), card->Picture()->Canvas()->Pixel(45, 45));
}

TEST_F(Fade, WithoutAGameScreenItStillRuns) {
  ClearGameScreen();
  auto w = Start();
  ASSERT_TRUE(pt::RunUntil([&] { return w->Finished(); }, 10000));
  EXPECT_EQ(Display(kAt.Left, kAt.Top), kTo);
}

}  // namespace
