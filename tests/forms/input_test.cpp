// Mouse and keyboard: routing, hit testing, capture, clicks, hover, key state and repeat.
#include "fixture.h"

namespace {

// An active main form at (0, 0), painted.
TForm* Main() {
  // The form sits at the origin, so a control's bounds, the screen points given to the pt calls
  // and the points a form handler receives are all the same numbers.
  TForm* f = ColourForm(Application, 0, 0, 400, 300, clWhite);
  Application->MainForm = f;
  f->Show();
  pt::RunPending();
  return f;
}

// The form owns the control, so tests need not delete it. One made later lies above an earlier one
// at the same place. Entries go to the shared log as "name:event", which lets a test check the
// order across controls.
Recorder* Control(TForm* f, std::vector<std::string>* log, const char* name, int x, int y, int w, int h) {
  auto* c = new Recorder(f, log, name);
  c->SetBounds(x, y, w, h);
  return c;
}

}  // namespace

TEST_F(LayerTest, ClickAndDoubleClickFollowTheClassLibraryOrder) {
  TForm* f = Main();
  std::vector<std::string> log;
  Control(f, &log, "A", 10, 10, 50, 50);
  pt::LeftClick(20, 20);
  pt::RunFor(10);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Up", "A:Click"}));
  // The pointer stays inside A from here on, so no later list starts with another Enter.
  log.clear();
  pt::RunFor(600);  // the next press is a new click
  pt::DoubleClick(20, 20);
  pt::RunFor(10);
  // The second press reports DblDown and DblClick at once, before its release, and that release
  // brings no second Click.
  EXPECT_EQ(log, (std::vector<std::string>{"A:Down", "A:Up", "A:Click", "A:DblDown", "A:DblClick", "A:Up"}));
  log.clear();
  pt::RunFor(600);
  pt::LeftClick(20, 20);  // two clicks far apart in time are two clicks
  pt::RunFor(600);
  pt::LeftClick(20, 20);
  pt::RunFor(10);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Down", "A:Up", "A:Click", "A:Down", "A:Up", "A:Click"}));
}

TEST_F(LayerTest, EveryRightButtonUpArrives) {
  TForm* f = Main();
  std::vector<std::string> log;
  Control(f, &log, "A", 10, 10, 50, 50);
  // No pause separates the four clicks, so presses may pair up as double clicks; only the releases
  // are counted.
  for (int i = 0; i < 4; ++i) pt::RightClick(20, 20);
  pt::RunFor(10);
  EXPECT_EQ(std::count(log.begin(), log.end(), "A:RUp"), 4);
}

TEST_F(LayerTest, HitTestingSkipsInvisibleAndDisabledControls) {
  TForm* f = Main();
  std::vector<std::string> log;
  Control(f, &log, "Below", 10, 10, 50, 50);
  Recorder* top = Control(f, &log, "Top", 10, 10, 50, 50);
  struct Case {
    bool visible, enabled;
    const char* clicked;
  };
  for (Case c : {Case{true, true, "Top:Click"}, Case{true, false, "Below:Click"}, Case{false, true, "Below:Click"}}) {
    top->Visible = c.visible;
    top->Enabled = c.enabled;
    log.clear();
    // Without this pause the click could join the previous case's click into a double click, and
    // the log would hold no plain Click for the second press.
    pt::RunFor(600);
    pt::LeftClick(30, 30);
    pt::RunFor(10);
    EXPECT_NE(std::find(log.begin(), log.end(), c.clicked), log.end()) << c.clicked;
    // Exactly one click entry of either kind, so the control that was not hit saw nothing.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.find("Click") != std::string::npos; }), 1);
  }
}

TEST_F(LayerTest, EnterAndLeaveFollowTheControlUnderThePointerDisabledOnesIncluded) {
  TForm* f = Main();
  std::vector<std::string> log;
  Control(f, &log, "A", 10, 10, 50, 50);
  Recorder* b = Control(f, &log, "B", 100, 10, 50, 50);
  b->Enabled = false;
  pt::MouseMove(20, 20);
  pt::MouseMove(25, 25);  // same control: nothing new
  // B is disabled but still gets its Enter and Leave, unlike clicks, which pass it by.
  pt::MouseMove(110, 20);
  pt::MouseMove(300, 200);  // the form itself
  pt::RunFor(10);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Leave", "B:Enter", "B:Leave"}));
}

TEST_F(LayerTest, FormMouseMoveOnlyWhereNoEnabledControlIs) {
  TForm* f = Main();
  std::vector<std::string> log;
  Recorder* a = Control(f, &log, "A", 10, 10, 50, 50);
  std::vector<TPoint> moves;
  f->OnMouseMove = [&](TObject*, int x, int y) { moves.push_back(Point(x, y)); };
  pt::MouseMove(20, 20);
  pt::MouseMove(200, 100);
  pt::RunPending();
  a->Enabled = false;
  // With A disabled, the move over it falls through to the form, so (21, 21) is recorded while the
  // earlier (20, 20) is not.
  pt::MouseMove(21, 21);
  pt::RunFor(10);
  EXPECT_EQ(moves, (std::vector<TPoint>{Point(200, 100), Point(21, 21)}));
}

TEST_F(LayerTest, CaptureSendsTheUpToThePressedControlAndClicksOnlyInside) {
  TForm* f = Main();
  std::vector<std::string> log;
  Control(f, &log, "A", 10, 10, 50, 50);
  Control(f, &log, "B", 100, 10, 50, 50);
  pt::MouseMove(20, 20);
  pt::LeftDown(20, 20);
  pt::MouseMove(120, 20);
  // The release is over B, yet A receives the Up because it took the press. There is no Click
  // since the point lies outside A, and the Leave and Enter held back during the capture follow
  // only after the Up.
  pt::LeftUp(120, 20);
  pt::RunFor(10);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Up", "A:Leave", "B:Enter"}));
}

TEST_F(LayerTest, MouseAndKeysGoToTheActiveFormOnly) {
  TForm* f = Main();
  std::vector<std::string> log;
  Control(f, &log, "Main", 10, 10, 50, 50);
  int mainKeys = 0, modalKeys = 0;
  f->OnKeyPress = [&](TObject*, char&) { ++mainKeys; };
  TForm* modal = ColourForm(Application, 200, 150, 100, 100, clBlue);
  modal->OnKeyPress = [&](TObject*, char& k) {
    ++modalKeys;
    if (k == 27) modal->Close();
  };
  // ShowModal returns only after the form closes, so the input has to come from a timer that fires
  // inside the modal loop.
  auto* t = new TTimer(modal);
  t->Interval = 10;
  t->OnTimer = [&](TObject*) {
    // Off before anything is injected, so the input is sent once.
    t->Enabled = false;
    pt::LeftClick(20, 20);  // on the main form, under no modal form
    pt::TypeText("x");
    pt::KeyTap(VK_ESCAPE);
  };
  modal->ShowModal();
  pt::RunFor(10);
  // Once the main form is active again the still pointer's control gets its enter, no click.
  EXPECT_EQ(log, (std::vector<std::string>{"Main:Enter"}));
  EXPECT_EQ(mainKeys, 0);
  // The x and the Escape; the Escape also closes the form, which ends ShowModal.
  EXPECT_EQ(modalKeys, 2);
}

TEST_F(LayerTest, DeletedHoverAndCaptureControlsAreForgotten) {
  TForm* f = Main();
  std::vector<std::string> log;
  Recorder* a = Control(f, &log, "A", 10, 10, 50, 50);
  pt::MouseMove(20, 20);
  pt::LeftDown(20, 20);
  pt::RunFor(10);
  // The layer must drop both its references here: the move and release that follow would otherwise
  // reach a freed control. No Leave is logged for A.
  delete a;  // under the pointer and holding the capture
  pt::MouseMove(30, 30);
  pt::LeftUp(30, 30);
  pt::RunPending();
  // B takes the same place, so its Enter shows that the hover starts afresh.
  Recorder* b = Control(f, &log, "B", 10, 10, 50, 50);
  pt::MouseMove(31, 31);
  pt::RunFor(10);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "B:Enter"}));
  delete b;
}

TEST_F(LayerTest, SettingTheSameParentAgainKeepsTheOrder) {
  TForm* f = Main();
  std::vector<std::string> log;
  Recorder* below = Control(f, &log, "Below", 10, 10, 50, 50);
  Control(f, &log, "Top", 10, 10, 50, 50);
  below->Parent = f;  // no-op
  // Index 0 is the bottom of the stack. Had the assignment re-added the control, Below would lie
  // on top and take the click.
  EXPECT_EQ(f->Controls(0), below);
  pt::LeftClick(20, 20);
  pt::RunFor(10);
  EXPECT_NE(std::find(log.begin(), log.end(), "Top:Click"), log.end());
}

TEST_F(LayerTest, VisibilityChangeReachesWndProc) {
  TForm* f = Main();
  std::vector<std::string> log;
  Recorder* a = Control(f, &log, "A", 10, 10, 50, 50);
  a->Visible = false;
  // Already hidden, so nothing is sent: three assignments give two entries.
  a->Visible = false;
  a->Visible = true;
  EXPECT_EQ(log, (std::vector<std::string>{"A:Visible", "A:Visible"}));
}

TEST_F(LayerTest, KeyStateFollowsInjectedKeysAndEditKeysArePressed) {
  TForm* f = Main();
  std::string keys;
  f->OnKeyPress = [&](TObject*, char& k) { keys += k; };
  EXPECT_EQ(GetKeyState(VK_LEFT), 0);
  pt::KeyDown(VK_LEFT);
  pt::KeyDown(VK_UP);
  pt::RunPending();
  // As a short this is -128: the sign bit and bit 0x80 are both set while the key is held, so
  // either test for a pressed key works.
  EXPECT_EQ(GetKeyState(VK_LEFT), short(0xFF80));
  EXPECT_TRUE(GetKeyState(VK_UP) & 0x80);
  pt::KeyUp(VK_LEFT);
  pt::RunPending();
  EXPECT_EQ(GetKeyState(VK_LEFT), 0);
  EXPECT_TRUE(GetKeyState(VK_UP) & 0x80);
  pt::KeyUp(VK_UP);
  pt::KeyTap(VK_ESCAPE);
  pt::KeyTap(VK_RETURN);
  pt::KeyTap(VK_BACK);
  pt::TypeText("pNż");  // a Polish letter is no single character: not passed on
  pt::RunPending();
  // The arrow keys leave no character here; Escape, Return and Backspace arrive as 27, 13 and 8.
  EXPECT_EQ(keys, std::string("\x1b\r\bpN"));
}

TEST_F(LayerTest, HeldKeyRepeatsAndWakesAWaitingLoop) {
  // On the test clock, so that a loaded machine takes no repeat away.
  struct TestClock {
    TestClock() { pt::UseTestClock(true); }
    // Switching back in the destructor returns later tests to the normal clock however this one is
    // left.
    ~TestClock() { pt::UseTestClock(false); }
  } clock;
  TForm* f = Main();
  int enters = 0;
  f->OnKeyPress = [&](TObject*, char& k) {
    if (k == 13) ++enters;
  };
  int idle = 0;
  // The handler leaves done as it is, so the loop sleeps until the next message and each call
  // stands for a wake-up. The arrow key gives no key press, so its repeats are counted this way.
  Application->OnIdle = [&](TObject*, bool&) { ++idle; };
  pt::KeyDown(VK_RIGHT);
  pt::RunFor(1000);
  EXPECT_GT(idle, 10);  // 500 ms delay, then about 30 repeats a second
  pt::KeyUp(VK_RIGHT);
  pt::RunPending();
  int after = idle;
  pt::RunFor(200);
  // A repeat still running would add about six calls in 200 ms; one is allowed for the release
  // itself.
  EXPECT_LE(idle - after, 1);
  pt::KeyDown(VK_RETURN);
  pt::RunFor(700);
  pt::KeyUp(VK_RETURN);
  pt::RunPending();
  // The first press plus about 200 ms of repeats after the delay gives roughly seven, well above
  // the limit.
  EXPECT_GT(enters, 3);
}

TEST_F(LayerTest, ScreenMetricsAreTheTestSize) {
  pt::SetScreenSize(800, 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  // A second size shows that the metrics follow each change and are not fixed at the first value.
  pt::SetScreenSize(1280, 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
}
