// The compositor: window geometry per screen size, z-order, regions, caption bars, Repaint.
#include "fixture.h"

TEST_F(LayerTest, WindowGeometryFollowsTheScreenSize) {
  struct Case {
    int w, h;
    bool full;
    int areaW, areaH;
    double scale;
  };
  // Height of the caption bar. A 768 pixel client area plus the bar gives the 792 used in the
  // cases below.
  const int cap = 24;
  // In the full-screen cases the window equals the screen. The others get a 1024x792 window,
  // shrunk only when the screen is too low for it: 600 / 792 is about 0.758 and 720 / 792 about
  // 0.909, while 1024 lines leave the scale at 1.
  for (Case c : {Case{800, 600, true, 800, 600, 1.0}, Case{1024, 768, true, 1024, 768, 1.0},
                 Case{640, 480, true, 640, 480, 1.0}, Case{1280, 1024, false, 1024, 768 + cap, 1.0},
                 Case{1024, 600, false, 1024, 768 + cap, 600.0 / (768 + cap)},
                 Case{1280, 720, false, 1024, 768 + cap, 720.0 / (768 + cap)}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    pt::SetScreenSize(c.w, c.h);
    EXPECT_EQ(pt::WindowIsFullScreen(), c.full);
    EXPECT_EQ(pt::WindowWidth(), c.areaW);
    EXPECT_EQ(pt::WindowHeight(), c.areaH);
    EXPECT_DOUBLE_EQ(pt::WindowScale(), c.scale);
  }
}

TEST_F(LayerTest, MaximisedAndCentredFormsTakeTheirPlaces) {
  pt::SetScreenSize(800, 600);
  TForm* main = ColourForm(Application, 0, 0, 10, 10, clNavy);
  main->WindowState = wsMaximized;
  // Maximising replaces the 10x10 given above, and the new size can be read before the form is
  // shown.
  EXPECT_EQ(main->ClientWidth, 800);
  EXPECT_EQ(main->ClientHeight, 600);
  main->Show();
  main->Repaint();
  EXPECT_EQ(pt::WindowPixel(799, 599), clNavy);
  TForm* box = ColourForm(main, 0, 0, 200, 100, clRed);
  box->Position = poOwnerFormCenter;
  box->Show();
  box->Repaint();
  // Centred in an owner that fills 800x600: (800 - 200) / 2 = 300 and (600 - 100) / 2 = 250. The
  // pixel at x = 299 therefore still belongs to the owner.
  EXPECT_EQ(box->Left, 300);
  EXPECT_EQ(box->Top, 250);
  EXPECT_EQ(pt::WindowPixel(300, 250), clRed);
  EXPECT_EQ(pt::WindowPixel(299, 250), clNavy);
}

TEST_F(LayerTest, SingleBorderFormsGetACaptionBarAboveTheirClientArea) {
  pt::SetScreenSize(1280, 1024);
  TForm* f = ColourForm(Application, 0, 0, 10, 10, clYellow);
  f->BorderStyle = bsSingle;
  f->BorderIcons = TBorderIcons();
  f->ClientWidth = 1024;
  f->ClientHeight = 768;
  f->Position = poScreenCenter;
  f->Caption = "Zelmira Cz.I Demo";
  EXPECT_EQ(f->Height, 768 + 24);
  f->Show();
  f->Repaint();
  // Centring uses the 1024x792 window area, not the 1280x1024 screen. The form with its bar has
  // just that size, so it lands at (0, 0).
  EXPECT_EQ(f->Left, 0);
  EXPECT_EQ(f->Top, 0);
  // FormPixel counts from the client area, below the bar; the same pixel is at (0, 24) in the
  // window.
  EXPECT_EQ(pt::FormPixel(f, 0, 0), clYellow);
  EXPECT_EQ(f->ClientOrigin(), Point(0, 24));
  EXPECT_EQ(pt::WindowPixel(0, 24), clYellow);
  // Last pixel of the client area: 24 + 768 - 1 = 791.
  EXPECT_EQ(pt::WindowPixel(1023, 791), clYellow);
  EXPECT_NE(pt::WindowPixel(1000, 10), clYellow);  // the caption bar
  int light = 0;  // the title's white letters
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 24; ++y)
      if (GetRValue(pt::WindowPixel(x, y)) > 200) ++light;
  EXPECT_GT(light, 30);
}

TEST_F(LayerTest, ZOrderPutsModalFormsAboveOthersAndStayOnTopAboveAll) {
  TForm* normal = ColourForm(Application, 0, 0, 300, 300, clRed);
  TForm* splash = ColourForm(Application, 100, 100, 50, 50, clLime);
  splash->StayOnTop = true;
  splash->Show();
  splash->Repaint();
  normal->Show();
  normal->Repaint();
  EXPECT_EQ(pt::WindowPixel(120, 120), clLime);  // stays in front of a later form
  TForm* modal = ColourForm(Application, 50, 50, 200, 200, clBlue);
  std::vector<TColor> seen;
  // ShowModal returns only after the form is closed, so the pixels are sampled in here and
  // compared afterwards.
  modal->OnActivate = [&](TObject*) {
    normal->Show();  // an ordinary form shown again stays under the modal form
    normal->Repaint();
    modal->Repaint();
    // (60, 60) lies in the modal and the normal form, (120, 120) in all three, and (10, 10) in the
    // normal form alone.
    seen = {pt::WindowPixel(60, 60), pt::WindowPixel(120, 120), pt::WindowPixel(10, 10)};
    modal->Close();
  };
  modal->ShowModal();
  EXPECT_EQ(seen, (std::vector<TColor>{clBlue, clLime, clRed}));
  EXPECT_EQ(pt::WindowPixel(60, 60), clRed);  // uncovered again
}

TEST_F(LayerTest, FormIsCompositedOnlyAfterItsFirstPaintAndRepaintPresentsAtOnce) {
  TForm* f = ColourForm(Application, 0, 0, 100, 100, clRed);
  f->Show();
  // Shown but not yet painted, so the window is still black here.
  EXPECT_EQ(pt::WindowPixel(10, 10), clBlack);
  int presents = pt::PresentCount();
  f->Repaint();
  EXPECT_EQ(pt::PresentCount(), presents + 1);
  EXPECT_EQ(pt::WindowPixel(10, 10), clRed);
  f->OnPaint = [f](TObject*) {
    f->Canvas->Brush->Color = clBlue;
    f->Canvas->FillRect(Rect(0, 0, 100, 100));
  };
  f->Invalidate();
  EXPECT_EQ(pt::WindowPixel(10, 10), clRed);  // later, from the loop
  pt::RunPending();
  EXPECT_EQ(pt::WindowPixel(10, 10), clBlue);
  f->Hide();
  EXPECT_EQ(pt::WindowPixel(10, 10), clBlack);
}

TEST_F(LayerTest, WindowProcSeesPaintAndEraseAndAHookCanDropErase) {
  TForm* f = ColourForm(Application, 0, 0, 100, 100, clRed);
  f->Color = clLime;
  // Without a paint handler, only the erase can give the form its colour, so one pixel tells
  // whether the erase ran.
  f->OnPaint = nullptr;
  std::vector<unsigned> seen;
  TWndMethod old = f->WindowProc;
  f->WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_PAINT || m.Msg == WM_ERASEBKGND) seen.push_back(m.Msg);
    // The message is recorded first and then withheld from the old procedure, which is what drops
    // the erase. Everything else must be passed on, or the form would no longer handle its
    // messages.
    if (m.Msg != WM_ERASEBKGND) old(m);
  };
  f->Show();
  f->Repaint();
  EXPECT_EQ(seen, (std::vector<unsigned>{WM_ERASEBKGND, WM_PAINT}));
  EXPECT_NE(pt::FormPixel(f, 5, 5), clLime);  // erase dropped
  f->WindowProc = old;
  f->Repaint();
  EXPECT_EQ(pt::FormPixel(f, 5, 5), clLime);
}

TEST_F(LayerTest, RoundedRegionShowsWhatIsBelowAndTakesNoMouseOutside) {
  TForm* below = ColourForm(Application, 0, 0, 300, 300, clRed);
  Application->MainForm = below;
  below->Show();
  below->Repaint();
  TForm* box = ColourForm(Application, 50, 50, 100, 80, clBlue);
  // The last two sizes are the full width and height of the corner ellipse, so each corner curves
  // over 6 pixels.
  EXPECT_EQ(SetWindowRgn(box->Handle, CreateRoundRectRgn(0, 0, box->ClientWidth, box->ClientHeight, 12, 12), true), 1);
  std::vector<TColor> px;
  int clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  box->OnActivate = [&](TObject*) {
    box->Repaint();
    // The box covers 50 to 149 across and 50 to 129 down. (50, 50), (51, 51) and their opposites
    // at the lower right are cut off by the corners and show the red form; (56, 56) and the points
    // on the straight edges are blue.
    px = {pt::WindowPixel(50, 50), pt::WindowPixel(51, 51), pt::WindowPixel(56, 56), pt::WindowPixel(100, 50),
          pt::WindowPixel(149, 129), pt::WindowPixel(148, 128), pt::WindowPixel(149, 90)};
    pt::LeftClick(50, 50);    // outside the corner: nobody's
    pt::LeftClick(100, 90);   // inside
    // Closing from a timer instead of right here gives the modal loop time to deliver both clicks.
    auto* t = new TTimer(box);
    t->Interval = 20;
    t->OnTimer = [box](TObject*) { box->Close(); };
  };
  box->ShowModal();
  EXPECT_EQ(px, (std::vector<TColor>{clRed, clRed, clBlue, clBlue, clRed, clRed, clBlue}));
  EXPECT_EQ(clicks, 1);
  // The address of a local vector is no form's handle, so the call reports 0.
  EXPECT_EQ(SetWindowRgn(reinterpret_cast<HWND>(&px), nullptr, true), 0);
}

TEST_F(LayerTest, ScaledPresentationKeepsTheProgramsCoordinates) {
  pt::SetScreenSize(1024, 600);
  TForm* f = ColourForm(Application, 0, 0, 10, 10, clGreen);
  f->BorderStyle = bsSingle;
  f->ClientWidth = 800;
  f->ClientHeight = 600;
  f->Position = poScreenCenter;
  Application->MainForm = f;
  std::vector<std::string> log;
  auto* c = new Recorder(f, &log, "C");
  c->SetBounds(400, 300, 40, 40);
  f->Show();
  f->Repaint();
  // The form is 800x624 with its bar and is centred in the unscaled 1024x792 area: (1024 - 800) /
  // 2 = 112 and (792 - 624) / 2 = 84.
  EXPECT_EQ(f->Left, 112);
  EXPECT_EQ(f->Top, 84);
  EXPECT_EQ(pt::WindowPixel(112 + 5, 84 + 24 + 5), clGreen);
  // The client point (420, 320) is the middle of the control; ToDesktop turns it into the
  // coordinates that an injected click takes.
  TPoint p = pt::ToDesktop(f, 420, 320);
  pt::LeftClick(p.x, p.y);
  pt::RunFor(10);
  EXPECT_NE(std::find(log.begin(), log.end(), "C:Click"), log.end());
}

TEST_F(LayerTest, AControlsRepaintPaintsItsForm) {
  TForm* f = ColourForm(Application, 0, 0, 100, 100, clRed);
  auto* img = new TImage(f);
  img->Parent = f;
  f->Show();
  // Even the first paint can come from a child: its Repaint paints the whole form and puts it in
  // the window.
  img->Repaint();
  EXPECT_EQ(pt::WindowPixel(10, 10), clRed);
  f->OnPaint = [f](TObject*) {
    f->Canvas->Brush->Color = clBlue;
    f->Canvas->FillRect(Rect(0, 0, 100, 100));
  };
  img->Parent->Repaint();
  EXPECT_EQ(pt::WindowPixel(10, 10), clBlue);
}
