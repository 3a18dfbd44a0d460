// The enlarged view: placement, the board restored under it with the vehicle, hiding by a
// click, and failed shows that leave nothing shown and take no clicks.
#include "board.h"

#include "_cblad.h"
#include "_cludek.h"
#include "_cpow.h"

namespace {

using namespace board;

class Pow : public Board {
protected:
  CPow* Make(CLudek* vehicle = nullptr) { return new CPow(display->Canvas(), scene->Canvas(), vehicle, form); }
  // What the display shows equals the scene over the rectangle.
  ::testing::AssertionResult ShowsScene(const TRect& r) {
    // Samples every seventh pixel in both directions to keep the check quick, so a difference
    // narrower than that can slip through. The first mismatch ends the scan and is reported with
    // its position.
    for (int y = r.Top; y < r.Bottom; y += 7)
      for (int x = r.Left; x < r.Right; x += 7)
        if (Display(x, y) != Scene(x, y)) return ::testing::AssertionFailure() << "at " << x << "," << y;
    return ::testing::AssertionSuccess();
  }
};

TEST_F(Pow, CentresThePictureOnTheLayout) {
  ScratchDir scratch;
  WritePicture("Pics/a_b.xji", 400, 300, clRed);
  WritePicture("Pics/b_b.xji", 401, 301, clBlue);
  CPow* v = Make();
  EXPECT_FALSE(v->Visible);
  EXPECT_EQ(CPow::ViewOf(form), v);

  v->Show("Pics//a_b.xji", Rect(1, 2, 3, 4), form);
  EXPECT_TRUE(v->IsShown());
  // The rectangle passed to Show has no effect on the placement. The picture is centred on the
  // 1024 x 768 layout: 512 - 200 = 312 and 384 - 150 = 234.
  EXPECT_EQ(v->ShownRect(), Rect(312, 234, 712, 534));
  EXPECT_EQ(v->BoundsRect(), Rect(312, 234, 712, 534));
  EXPECT_TRUE(v->Visible);
  EXPECT_TRUE(v->Enabled);
  // Compared with a tolerance because the picture is stored as a JPEG, which does not keep colours
  // exactly. The next check reads (711, 533), the last pixel inside the exclusive edges 712 and
  // 534.
  EXPECT_TRUE(Near(Display(312, 234), clRed));
  EXPECT_TRUE(Near(Display(711, 533), clRed));
  EXPECT_EQ(Display(311, 234), kDisplay);
  EXPECT_EQ(Display(712, 533), kDisplay);
  EXPECT_EQ(Scene(400, 300), kScene);  // the display only
  EXPECT_GE(paints, 1);                // the owner repainted

  v->Show("Pics//b_b.xji", TRect(), form);
  // For odd sizes the half is rounded down before it is subtracted: 401 / 2 gives 200, so the left
  // edge stays at 512 - 200 = 312 and the extra pixel goes to the right, up to 713.
  EXPECT_EQ(v->ShownRect(), Rect(312, 234, 713, 535));
  v->Hide();

  SetMode(1);  // an 800 x 600 layout
  v->Show("Pics//a_b.xji", TRect(), form);
  EXPECT_EQ(v->ShownRect(), Rect(200, 150, 600, 450));
  // Nothing is clamped: 400 - 600 = -200 on the left, and 300 - 5 = 295 at the top.
  EXPECT_EQ(CPow::CentredRect(1200, 10), Rect(-200, 295, 1000, 305));  // wider than the layout
}

TEST_F(Pow, ShowsTilePicturesOfPowAndCardPicturesFromFiles) {
  CPow* v = Make();
  // A bare name is looked up in the picture library, while a name with a path is read from a file.
  v->Show("plus_b", TRect(), form);
  EXPECT_EQ(v->ShownRect(), Rect(392, 264, 632, 504));  // pow's 240 x 240
  v->Show("Data//Res//Kar//Nor//Pow//kosz_b.xji", TRect(), form);
  EXPECT_EQ(v->ShownRect(), Rect(312, 184, 712, 584));  // 400 x 400
}

TEST_F(Pow, ANewPictureRestoresTheBoardUnderTheOldOne) {
  ScratchDir scratch;
  WritePicture("Pics/big_b.xji", 400, 300, clRed);
  WritePicture("Pics/small_b.xji", 100, 100, clBlue);
  CPow* v = Make();
  v->Show("Pics//big_b.xji", TRect(), form);
  v->Show("Pics//small_b.xji", TRect(), form);
  EXPECT_EQ(v->ShownRect(), Rect(462, 334, 562, 434));
  // Both points lie inside the old 400 x 300 area but outside the new one, 462 to 562 by 334 to
  // 434, so only a restore can give them the scene's colour.
  EXPECT_EQ(Display(320, 240), kScene);  // under the old picture: the scene
  EXPECT_EQ(Display(700, 530), kScene);
  EXPECT_TRUE(Near(Display(500, 380), clBlue));
}

TEST_F(Pow, HidingRestoresTheBoardAndTheVehicle) {
  CLudek vehicle(form, 0, 0, display->Canvas(), background->Canvas(), scene->Canvas(), "pojazd");
  // Places the vehicle inside the area that the 400 x 400 picture will cover, 312 to 712 by 184 to
  // 584.
  vehicle.position = Rect(480, 360, 480 + vehicle.Width(), 360 + vehicle.Height());
  display->Canvas()->CopyRect(Rect(0, 0, 1024, 768), scene->Canvas(), Rect(0, 0, 1024, 768));
  vehicle.Draw();
  // The copy is taken after the vehicle is drawn, so the comparison at the end demands the vehicle
  // back as well as the board.
  auto before = Filled(1024, 768, clBlack);
  before->Canvas()->CopyRect(Rect(0, 0, 1024, 768), display->Canvas(), Rect(0, 0, 1024, 768));

  CPow* v = Make(&vehicle);
  v->Show("Data//Res//Kar//Nor//Pow//kosz_b.xji", TRect(), form);
  // The middle of the vehicle must look different while the view is up. Otherwise the later
  // equality could hold without anything having been covered and restored.
  EXPECT_NE(Display(480 + vehicle.Width() / 2, 360 + vehicle.Height() / 2),
            before->Canvas()->Pixel(480 + vehicle.Width() / 2, 360 + vehicle.Height() / 2));
  int p = paints;
  v->Hide();
  EXPECT_FALSE(v->IsShown());
  EXPECT_FALSE(v->Visible);
  EXPECT_FALSE(v->Enabled);
  EXPECT_GT(paints, p);
  // Every pixel is compared here. ASSERT stops at the first mismatch instead of reporting up to
  // 160000 of them.
  for (int y = 184; y < 584; ++y)
    for (int x = 312; x < 712; ++x)
      ASSERT_EQ(Display(x, y), before->Canvas()->Pixel(x, y)) << x << "," << y;

  // A second hide does nothing.
  p = paints;
  // Paints the area in a colour of its own, so a second hide that copied the scene again would be
  // seen.
  display->Canvas()->Brush->Color = clLime;
  display->Canvas()->FillRect(Rect(312, 184, 712, 584));
  v->Hide();
  EXPECT_EQ(paints, p);
  EXPECT_EQ(Display(400, 400), clLime);
}

TEST_F(Pow, AClickOnThePictureHidesIt) {
  CPow* v = Make();
  // Both buttons are tried on a freshly shown picture; the point (500, 400) lies inside its area,
  // 392 to 632 by 264 to 504.
  for (bool right : {false, true}) {
    v->Show("plus_b", TRect(), form);
    pt::RunPending();
    ASSERT_TRUE(v->IsShown());
    if (right)
      pt::RightClick(500, 400);
    else
      pt::LeftClick(500, 400);
    pt::RunPending();
    EXPECT_FALSE(v->IsShown()) << right;
    EXPECT_TRUE(ShowsScene(Rect(392, 264, 632, 504))) << right;
  }
  // Not while another form is active.
  v->Show("plus_b", TRect(), form);
  WhileModal([&] {
    v->Perform(WM_LBUTTONUP, 0, MakeMouseLParam(5, 5));
    v->Perform(WM_RBUTTONUP, 0, MakeMouseLParam(5, 5));
  });
  EXPECT_TRUE(v->IsShown());
}

TEST_F(Pow, AFailedShowShowsTheErrorAndLeavesNothingThatTakesClicks) {
  ScratchDir scratch;
  WritePicture("Pics/ok_b.xji", 400, 300, clRed);
  WritePicture("Pics/bad_b.xji", 400, 300, clRed);
  std::filesystem::resize_file("Pics/bad_b.xji", 500);
  // An image over the whole layout counts the clicks that the view does not take.
  auto* under = new TImage(form);
  under->Parent = form;
  under->SetBounds(0, 0, 1024, 768);
  int clicks = 0;
  under->OnClick = [&](TObject*) { ++clicks; };
  CPow* v = Make();

  int x = 400;  // clicks far enough apart not to make double clicks
  // Three ways to fail: a name the library does not have, a file that does not exist, and a file
  // cut off after 500 bytes.
  for (const char* name : {"brak_b", "Pics//missing_b.xji", "Pics//bad_b.xji"}) {
    // Gives x = 440, 480 and 520, each inside the area where the old picture stood, so a view
    // still taking clicks there would swallow them.
    x += 40;
    pt::ClearMessageBoxes();
    v->Show("Pics//ok_b.xji", TRect(), form);  // a picture shown before
    ASSERT_TRUE(v->IsShown());
    v->Show(name, TRect(), form);
    auto boxes = pt::MessageBoxes();
    // Exactly one message box: the error is shown once and Show returns normally instead of
    // throwing.
    ASSERT_EQ(boxes.size(), 1u) << name;
    EXPECT_EQ(boxes[0].text, kMissingDataText);
    EXPECT_EQ(boxes[0].caption, "Błąd");
    EXPECT_FALSE(v->IsShown()) << name;
    EXPECT_FALSE(v->Visible) << name;
    EXPECT_FALSE(v->Enabled) << name;
    EXPECT_TRUE(ShowsScene(Rect(312, 234, 712, 534))) << name;  // the old picture taken away

    clicks = 0;
    pt::RunPending();
    pt::LeftClick(x, 400);
    pt::RunPending();
    EXPECT_EQ(clicks, 1) << name;  // the click reaches the board under the view
    int p = paints;
    v->Hide();  // does nothing
    EXPECT_EQ(paints, p);
  }
  // A shown picture takes the clicks.
  v->Show("Pics//ok_b.xji", TRect(), form);
  pt::RunPending();
  clicks = 0;
  pt::LeftClick(350, 300);
  pt::RunPending();
  // The point (350, 300) is inside the picture, so the view takes the click and hides, and the
  // image under it counts nothing.
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(v->IsShown());
}

TEST_F(Pow, EachFormFindsItsOwnView) {
  CPow* v = Make();
  auto* other = new TForm(Application);
  EXPECT_EQ(CPow::ViewOf(form), v);
  EXPECT_EQ(CPow::ViewOf(other), nullptr);
  EXPECT_EQ(CPow::ViewOf(nullptr), nullptr);
  delete v;
  // A deleted view must no longer be found by its form, or the caller would get a dangling
  // pointer.
  EXPECT_EQ(CPow::ViewOf(form), nullptr);
}

}  // namespace
