// The masked picture (task symbol): loading a picture with its mask, the masked draw into the
// display and the scene, the failed load, and the mouse filter.
#include "board.h"

#include "_cblad.h"
#include "_cgraf.h"

namespace {

using namespace board;

constexpr TColor kShape = 0x0000A0E0;

// A 6 x 4 symbol: its shape is the middle 4 x 2 block plus the top-left corner pixel.
bool InShape(int x, int y) { return (x >= 1 && x <= 4 && y >= 1 && y <= 2) || (x == 0 && y == 0); }

// Writes a colour picture and, unless withMask is false, a mask whose file name gets a leading m.
// The two must agree pixel for pixel: where the picture has the shape's colour the mask is white,
// and where the picture is white the mask is black.
void WriteSymbol(const std::string& dir, const std::string& name, const std::string& suffix, bool withMask = true) {
  WritePicture(dir + name + suffix + ".xbi", 6, 4, [](int x, int y) { return InShape(x, y) ? kShape : clWhite; });
  if (withMask)
    WritePicture(dir + "m" + name + suffix + ".xbi", 6, 4, [](int x, int y) { return InShape(x, y) ? clWhite : clBlack; });
}

class Graf : public Board {
protected:
  CGraf* Make() { return new CGraf(display->Canvas(), background->Canvas(), scene->Canvas(), form); }
  ScratchDir scratch;
};

TEST_F(Graf, DrawsTheShapeMaskedIntoDisplayAndScene) {
  WriteSymbol("Data/Res/", "mysl", "_b");
  CGraf* g = Make();
  g->Load("Data\\Res\\", "mysl");
  EXPECT_EQ(g->Width, 6);
  EXPECT_EQ(g->Height, 4);
  // The returned rectangle has exclusive right and bottom edges: 20 + 6 = 26 and 30 + 4 = 34.
  EXPECT_EQ(g->SetPosition(20, 30), Rect(20, 30, 26, 34));
  EXPECT_EQ(g->SourceRect(), Rect(0, 0, 6, 4));
  EXPECT_EQ(g->Left, 20);
  EXPECT_EQ(g->Top, 30);
  display->Canvas()->CopyMode = SRCAND;  // the draw leaves the copy mode at SRCCOPY
  g->Draw();
  EXPECT_EQ(display->Canvas()->CopyMode, SRCCOPY);
  // The scan goes one pixel past the picture on each side, so a draw that spills over an edge is
  // caught. Inside it, pixel (0, 0) must be drawn while (1, 0) keeps the old colour, which a plain
  // rectangular copy would fail.
  for (int y = -1; y <= 4; ++y)
    for (int x = -1; x <= 6; ++x) {
      bool inside = x >= 0 && x < 6 && y >= 0 && y < 4 && InShape(x, y);
      EXPECT_EQ(Display(20 + x, 30 + y), inside ? kShape : kDisplay) << x << "," << y;
      EXPECT_EQ(Scene(20 + x, 30 + y), inside ? kShape : kScene) << x << "," << y;
    }
  // This is picture pixel (1, 1), which lies in the shape, so a draw into the background would
  // show here.
  EXPECT_EQ(background->Canvas()->Pixel(21, 31), kBackground);  // accepted, not used
  EXPECT_EQ(paints, 0);                                           // the caller repaints
}

TEST_F(Graf, TakesTheFilesOfTheScreensPictureSet) {
  WriteSymbol("Data/Res/", "sluch", "_s");
  // Only the _s pair exists, so mode 1 can load it while modes 2 and 3, which look for other
  // files, must throw.
  SetMode(1);
  CGraf* small = Make();
  small->Load("Data\\Res\\", "sluch");
  EXPECT_EQ(small->Width, 6);
  SetMode(2);
  EXPECT_THROW(Make()->Load("Data\\Res\\", "sluch"), CBlad);  // no sluch_b.xbi
  SetMode(3);
  EXPECT_THROW(Make()->Load("Data\\Res\\", "sluch"), CBlad);
}

TEST_F(Graf, AMissingOrDamagedFileFailsTheWholeLoad) {
  WriteSymbol("Data/Res/", "nomask", "_b", false);
  WriteSymbol("Data/Res/", "bad", "_b");
  // Cuts the mask inside the 54 bytes of bitmap headers and leaves its colour picture whole, so
  // the mask alone makes this load fail.
  std::filesystem::resize_file("Data/Res/mbad_b.xbi", 40);
  WriteSymbol("Data/Res/", "good", "_b");
  for (const char* name : {"nomask", "bad", "absent"}) {
    CGraf* g = Make();
    try {
      g->Load("Data\\Res\\", name);
      ADD_FAILURE() << name << " loaded";
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 1) << name;
      EXPECT_EQ(e.Text(), kMissingDataText);
    }
    // Both must be null even for "nomask" and "bad", where the colour picture itself is readable:
    // a half-loaded pair is not kept.
    EXPECT_EQ(g->Picture(), nullptr) << name;
    EXPECT_EQ(g->Mask(), nullptr) << name;
    g->SetPosition(0, 0);
    g->Draw();  // draws nothing, touches nothing released
    EXPECT_EQ(Display(0, 0), kDisplay);
    delete g;   // releases nothing twice
  }
  // A later load into the same object works again.
  CGraf* g = Make();
  EXPECT_THROW(g->Load("Data\\Res\\", "nomask"), CBlad);
  g->Load("Data\\Res\\", "good");
  g->SetPosition(0, 0);
  g->Draw();
  EXPECT_EQ(Display(1, 1), kShape);
}

TEST_F(Graf, AnInvisibleSymbolDrawsNothing) {
  WriteSymbol("Data/Res/", "mysl", "_b");
  CGraf* g = Make();
  g->Load("Data\\Res\\", "mysl");
  g->SetPosition(5, 5);
  g->Visible = false;
  g->Draw();
  // With the symbol at (5, 5) this is picture pixel (1, 1), which a visible symbol would have
  // coloured.
  EXPECT_EQ(Display(6, 6), kDisplay);
  EXPECT_EQ(Scene(6, 6), kScene);
}

TEST_F(Graf, ClicksCountOnlyWhileItsFormIsActive) {
  WriteSymbol("Data/Res/", "mysl", "_b");
  CGraf* g = Make();
  g->Load("Data\\Res\\", "mysl");
  g->SetPosition(100, 600);
  int clicks = 0, doubles = 0;
  g->OnClick = [&](TObject*) { ++clicks; };
  g->OnDblClick = [&](TObject*) { ++doubles; };

  // The symbol covers x 100 to 105 and y 600 to 603, so the click lands on its pixel (2, 1),
  // inside the shape.
  pt::LeftClick(102, 601);
  pt::RunPending();
  EXPECT_EQ(clicks, 1);
  pt::RunFor(1000);  // past the double-click time
  pt::DoubleClick(102, 601);
  pt::RunPending();
  EXPECT_EQ(doubles, 1);

  clicks = doubles = 0;
  WhileModal([&] {
    // The messages go straight to the control, in its own coordinates, so its own filter has to
    // refuse them.
    g->Perform(WM_LBUTTONDOWN, 0, MakeMouseLParam(2, 1));
    g->Perform(WM_LBUTTONUP, 0, MakeMouseLParam(2, 1));
    g->Perform(WM_LBUTTONDBLCLK, 0, MakeMouseLParam(2, 1));
    g->Perform(WM_LBUTTONUP, 0, MakeMouseLParam(2, 1));
  });
  // Proves that another form really was active during the body; without that, the zero counts
  // below would say nothing.
  EXPECT_NE(activeDuringBody, form);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(doubles, 0);
}

}  // namespace
