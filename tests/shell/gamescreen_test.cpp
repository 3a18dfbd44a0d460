// The game screen: its buttons at both layouts and as a window on larger screens, its keys, how
// it paints, and what it leaves behind when it fails to build or goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "Wynik.h"
#include "_cblad.h"
#include "_cwatek.h"
#include "game.h"

namespace {

// The screen is built but not shown, so positions and states must already be right after
// construction. The small layout equals the large one times 800/1024, rounded down: 153 gives
// 119.53, so 119.
TEST_F(GameTest, ButtonsAtBothLayouts) {
  struct Case {
    int w, h, left;
    int tops[5];
  } cases[] = {
      {1024, 768, 940, {71, 153, 235, 317, 400}},
      {800, 600, 734, {55, 119, 183, 247, 312}},
  };
  for (const Case& c : cases) {
    // The screen size is set before the game is built, because the constructor lays out the
    // buttons.
    UseScreen(c.w, c.h);
    TestGame g;
    CButton* buttons[] = {g.ForwardButton(), g.BackButton(), g.HelpButton(), g.StopButton(), g.ScoreButton()};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(buttons[i]->Left, c.left) << c.w << " button " << i;
      EXPECT_EQ(buttons[i]->Top, c.tops[i]) << c.w << " button " << i;
    }
    EXPECT_TRUE(g.ForwardButton()->Enabled);
    EXPECT_FALSE(g.BackButton()->Enabled);
    EXPECT_TRUE(g.HelpButton()->Enabled);
    EXPECT_TRUE(g.StopButton()->Enabled);
    EXPECT_FALSE(g.ScoreButton()->Enabled);
    EXPECT_EQ(g.Caption, AnsiString("Zelmira Cz.I Demo"));
    EXPECT_EQ(g.BorderStyle, bsNone);
    EXPECT_EQ(g.WindowState, wsMaximized);
  }
}

TEST_F(GameTest, AWindowCentredOnTheMenuOnLargerScreens) {
  UseScreen(1280, 1024);
  TForm menu(nullptr);
  menu.BorderStyle = bsSingle;
  menu.ClientWidth = 1024;
  menu.ClientHeight = 768;
  menu.Left = 0;
  menu.Top = 0;
  Application->MainForm = &menu;
  menu.Show();
  {
    // The menu owns this screen, yet both live on the stack; the inner scope makes the game go
    // first.
    TestGame g(&menu);
    EXPECT_EQ(g.BorderStyle, bsSingle);
    EXPECT_EQ(g.WindowState, wsNormal);
    EXPECT_EQ(g.ClientWidth, 1024);
    EXPECT_EQ(g.ClientHeight, 768);
    g.Show();
    // The game has the same client size and border as the menu, so being centred on it means
    // sharing its top-left corner.
    EXPECT_EQ(g.Left, menu.Left);
    EXPECT_EQ(g.Top, menu.Top);
  }
  // The menu is a local, so the application must let go of it before it is destroyed.
  Application->MainForm = nullptr;
}

TEST_F(GameTest, PaintsItsDisplaySurface) {
  Open();
  pt::RunPending();
  TCanvas* display = game->DisplayBitmap()->Canvas();
  // The samples include (1023, 767), the last pixel of the surface, which would show a paint that
  // stops short of the edge.
  for (TPoint p : {Point(10, 10), Point(500, 400), Point(980, 100), Point(1023, 767)})
    EXPECT_EQ(pt::FormPixel(game.get(), p.x, p.y), display->Pixel(p.x, p.y)) << p.x << "," << p.y;
}

// Each case sets the button states afresh, so it does not depend on what an earlier key changed;
// TestGame's forward action, for one, disables a timer. An empty expected log means the key must
// have no logged effect. Enter and Backspace obey their buttons, while P works even with help
// disabled.
TEST_F(GameTest, Keys) {
  Open();
  struct Case {
    const char* what;
    std::function<void()> press;
    bool forward, back, help;
    std::vector<std::string> log;
  } cases[] = {
      {"Esc stops", [] { pt::KeyTap(VK_ESCAPE); }, true, false, true, {"Stop"}},
      {"Enter moves forward", [] { pt::KeyTap(VK_RETURN); }, true, false, true, {"Dalej"}},
      {"Enter with forward disabled", [] { pt::KeyTap(VK_RETURN); }, false, true, true, {}},
      {"Backspace moves back", [] { pt::KeyTap(VK_BACK); }, true, true, true, {"Wstecz"}},
      {"Backspace with back disabled", [] { pt::KeyTap(VK_BACK); }, true, false, true, {}},
      {"p asks for a hint", [] { pt::TypeText("p"); }, true, false, true, {"Hint"}},
      {"P with help disabled still asks", [] { pt::TypeText("P"); }, true, false, false, {"Hint"}},
      {"n restarts", [] { pt::TypeText("n"); }, true, false, true, {"Restart"}},
      {"N restarts", [] { pt::TypeText("N"); }, true, false, true, {"Restart"}},
      {"other keys do nothing", [] { pt::TypeText("x5 "); }, true, true, true, {}},
  };
  for (const Case& c : cases) {
    game->ForwardButton()->Enabled = c.forward;
    game->BackButton()->Enabled = c.back;
    game->EnableHelp(c.help);
    EXPECT_EQ(bool(game->HelpButton()->Enabled), c.help);
    // The log keeps growing through the cases, so only the entries added after this point are
    // compared.
    size_t from = game->log.size();
    c.press();
    pt::RunPending();
    EXPECT_EQ(Since(game->log, from), c.log) << c.what;
  }
}

// Checks the idle handler, the global pointer and the existence query on both sides of the
// screen's life; the fixture's reset gives the empty starting state.
TEST_F(GameTest, TheIdleHandlerIsTheSteeringLoopWhileTheScreenExists) {
  EXPECT_FALSE(Application->OnIdle);
  Open();
  EXPECT_TRUE(Application->OnIdle);
  EXPECT_EQ(fmGry, game.get());
  EXPECT_TRUE(GameScreenExists());
  game.reset();
  EXPECT_FALSE(Application->OnIdle);
  EXPECT_EQ(fmGry, nullptr);
  EXPECT_FALSE(GameScreenExists());
}

// When the base constructor throws, no destructor body of the game screen runs, so the constructor
// has to undo its own global registrations. Each pass leaves out another picture to make the build
// fail.
TEST_F(GameTest, AFailedBuildLeavesNothingBehind) {
  for (const char* missing : {"mpojazd_b_3.xbi", "pojazd_b_5.xbi", "pojazd_b_obszar.xbi"}) {
    DataWithout data({missing});
    TForm menu(nullptr);
    Application->MainForm = &menu;
    try {
      TestGame g(&menu);
      ADD_FAILURE() << missing << ": built";
    } catch (const CBlad& e) {
      EXPECT_EQ(e.Code(), 1) << missing;
      EXPECT_STREQ(e.Text().c_str(), kMissingDataText) << missing;
    }
    EXPECT_FALSE(Application->OnIdle) << missing;
    EXPECT_EQ(fmGry, nullptr) << missing;
    EXPECT_EQ(fmWynik, nullptr) << missing;
    EXPECT_FALSE(GameScreenExists()) << missing;
    // A half-built screen still listed here would be destroyed again by the menu, its owner.
    EXPECT_EQ(menu.ComponentCount(), 0) << missing;
    // The loop goes on with an arrow key held, and the menu goes without a double release.
    pt::KeyDown(VK_RIGHT);
    pt::RunFor(50);
    pt::KeyUp(VK_RIGHT);
    pt::RunPending();
    Application->MainForm = nullptr;
  }
}

TEST_F(GameTest, ExercisesGoBeforeWhatTheyPointTo) {
  bool checked = false;
  TestGame* g = nullptr;  // the pointer the test holds is cleared before the game goes
  Open([&](TestExercise* e) {
    e->onDestroy = [&, e] {
      // Still there: the surfaces, the vehicle and the buttons.
      ASSERT_NE(g->Vehicle(), nullptr);
      ASSERT_NE(g->DisplayBitmap(), nullptr);
      ASSERT_NE(g->ForwardButton(), nullptr);
      g->Vehicle()->Draw();
      EXPECT_TRUE(g->ForwardButton()->Enabled);
      EXPECT_EQ(e->FadeWorker(), nullptr);
      checked = true;
    };
  });
  // The destroy hook reads g by reference, so it is enough to fill it in now, after Open and
  // before the reset.
  g = game.get();
  game.reset();
  EXPECT_TRUE(checked);
}

// The picture and the flag are locals used by the worker and the hooks. The game is therefore
// reset inside the test; leaving it to TearDown would destroy it after they are gone.
TEST_F(GameTest, ARunningFadeInIsStoppedAndAwaitedBeforeTheEnd) {
  pt::SetTimeScale(4);
  TBitmap picture;
  picture.SetSize(80, 60);
  picture.Canvas()->Brush->Color = clRed;
  picture.Canvas()->FillRect(Rect(0, 0, 80, 60));
  bool stopped = false;
  Open([&](TestExercise* e) {
    e->begin = [&, e] {
      e->SetFadeWorker(new CWatek(false, game->DisplayBitmap()->Canvas(), picture.Canvas(), Rect(0, 0, 80, 60),
                                  Rect(300, 300, 380, 360)));
    };
    // Runs as the exercise is destroyed, and records whether the worker was already gone by then.
    e->onDestroy = [&, e] { stopped = e->FadeWorker() == nullptr; };
  });
  // The worker is created by the exercise's begin hook, so the test waits for it, for up to 2000
  // ms, before looking at the fade.
  ASSERT_TRUE(pt::RunUntil([&] { return game->First()->FadeWorker() != nullptr; }, 2000));
  pt::RunFor(300);  // a few steps of the fade
  TColor partway = game->DisplayBitmap()->Canvas()->Pixel(340, 330);
  // (340, 330) is the middle of the target rectangle. The picture is plain red, so any other
  // colour here means the fade is unfinished and the reset meets a running worker.
  EXPECT_NE(partway, clRed);
  game.reset();
  EXPECT_TRUE(stopped);
}

TEST_F(GameTest, TheResultsScreenGoesWithTheGame) {
  Open();
  // The game is the owner, so the test does not delete the results screen; resetting the game must
  // destroy it and clear the global pointer.
  fmWynik = new TfmWynik(game.get());
  game.reset();
  EXPECT_EQ(fmWynik, nullptr);
}

}  // namespace
