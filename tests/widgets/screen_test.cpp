// Screen modes, layout size, scale and suffixes for the screens the program meets.
#include <gtest/gtest.h>

#include "_ekran.h"
#include "platform/headless/testapi.h"

namespace {

// Gives the headless platform a made-up screen size and checks what DetectScreenMode then leaves
// in the global layout variables and what the two suffix functions answer. One table of sizes
// drives the single test. Both the made-up size and ScreenMode outlive a test, so TearDown resets
// them.
class ScreenModes : public ::testing::Test {
protected:
  void TearDown() override {
    platform::test::ClearScreenSize();
    ScreenMode = 0;
  }
};

TEST_F(ScreenModes, ModeScaleAndStepFollowThePixelCount) {
  struct Case {
    int w, h;
    int16_t mode;
    int layoutW, layoutH;
    float scale;
    int step;
    const char* suffix;
    const char* librarySuffix;
  };
  // In each row the scale is the layout width over 1024, and the step is three times the scale,
  // cut to a whole number: 800 / 1024 = 0.78125, and 3 × 0.78125 = 2.34 gives 2.
  const Case cases[] = {
      {640, 480, 0, 640, 480, 0.625f, 1, "", ""},
      {800, 600, 1, 800, 600, 0.78125f, 2, "_s", "_mini"},
      {600, 800, 1, 600, 800, 0.5859375f, 1, "_s", "_mini"},  // 480000 pixels in any shape
      {1024, 600, -1, 800, 600, 0.78125f, 2, "_s", "_mini"},  // laid out as 800x600
      {1024, 768, 2, 1024, 768, 1.0f, 3, "_b", "_maxi"},
      {768, 1024, 2, 768, 1024, 0.75f, 2, "_b", "_maxi"},
      {1280, 1024, 3, 1024, 768, 1.0f, 3, "_b", "_maxi"},
      {1920, 1080, 3, 1024, 768, 1.0f, 3, "_b", "_maxi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    platform::test::SetScreenSize(c.w, c.h);
    EXPECT_EQ(DetectScreenMode(), c.mode);
    EXPECT_EQ(ScreenMode, c.mode);
    EXPECT_EQ(ScreenWidth, c.layoutW);
    EXPECT_EQ(ScreenHeight, c.layoutH);
    EXPECT_EQ(ScreenScale, c.scale);
    EXPECT_EQ(ScaledStep, c.step);
    EXPECT_EQ(ScreenRect, Rect(0, 0, c.w, c.h));  // always the real screen
    EXPECT_EQ(SizeSuffix(), c.suffix);
    EXPECT_EQ(LibrarySizeSuffix(), c.librarySuffix);
    // The steering loop's period.
    if (c.w == 800) {
      // 10 × 0.78125 = 7.8125, which the cast cuts to 7.
      EXPECT_EQ(static_cast<int>(10 * ScreenScale), 7);
    }
  }
}

}  // namespace
