// A few steps of a game headless: the child holds an arrow key, the vehicle turns, drives, and
// its picture stands on the display surface (and in the window) where it is, the board where it
// was.
#include <gtest/gtest.h>

#include "game.h"

namespace {

// The vehicle's frame `direction` as its masked draw over `under` gives it.
TColor Expected(TBitmap& mask, TBitmap& frame, int i, int j, TColor under) {
  return (under | mask.Canvas()->Pixel(i, j)) & frame.Canvas()->Pixel(i, j);
}

TEST_F(GameTest, AFewStepsDriveTheVehicleOverTheBoard) {
  pt::SetTimeScale(5);
  Open([](TestExercise* e) { e->start = Point(200, 300); });
  CLudek* v = game->Vehicle();
  TCanvas* display = game->DisplayBitmap()->Canvas();
  TCanvas* scene = game->SceneBitmap()->Canvas();
  ASSERT_EQ(v->position, Rect(200, 300, 200 + v->Width(), 300 + v->Height()));
  ASSERT_EQ(v->Direction(), CLudek::Down);

  pt::KeyDown(VK_RIGHT);
  ASSERT_TRUE(pt::RunUntil([&] { return v->position.Left >= 260; }, 5000));
  pt::KeyUp(VK_RIGHT);
  pt::RunFor(50);
  EXPECT_EQ(v->Direction(), CLudek::Right);
  const TRect at = v->position;
  EXPECT_EQ((at.Left - 200) % 3, 0);
  EXPECT_EQ(at.Top, 300);

  TBitmap mask, frame;
  mask.LoadFromFile("Data/mpojazd_b_6.xbi");
  frame.LoadFromFile("Data/pojazd_b_6.xbi");
  int differing = 0;
  for (int j = 0; j < v->Height(); ++j)
    for (int i = 0; i < v->Width(); ++i) {
      int x = at.Left + i, y = at.Top + j;
      TColor want = Expected(mask, frame, i, j, scene->Pixel(x, y));
      EXPECT_EQ(display->Pixel(x, y), want) << i << "," << j;
      EXPECT_EQ(pt::FormPixel(game.get(), x, y), want) << i << "," << j;
      if (want != scene->Pixel(x, y)) ++differing;
    }
  EXPECT_GT(differing, v->Width() * v->Height() / 4);  // the figure, not the board
  // Where it stood: the board again.
  for (int j = 0; j < v->Height(); ++j)
    for (int i = 0; i < at.Left - 200; ++i)
      ASSERT_EQ(display->Pixel(200 + i, 300 + j), scene->Pixel(200 + i, 300 + j)) << i << "," << j;
}

}  // namespace
