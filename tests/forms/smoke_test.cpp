/*
 * Shows one form and checks its corner pixels: columns 10 to 109, rows 20 to 69.
 */
#include "fixture.h"

TEST_F(LayerTest, SmokeFormIsComposited) {
  TForm* f = ColourForm(Application, 10, 20, 100, 50, clRed);
  f->Show();
  f->Repaint();
  EXPECT_EQ(pt::WindowPixel(10, 20), clRed);
  EXPECT_EQ(pt::WindowPixel(109, 69), clRed);
  EXPECT_EQ(pt::WindowPixel(110, 69), clBlack);
  EXPECT_EQ(pt::FormPixel(f, 0, 0), clRed);
}
