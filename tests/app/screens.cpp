/*
 * Puts the application into a known state around each test and feeds it clicks and timed steps
 * through the layer's own message loop.
 */
#include "screens.h"

#include "About.h"
#include "Main.h"
#include "Splash.h"
#include "_ekran.h"

void ScreenTest::UseScreen(int w, int h) {
  pt::SetTimeScale(1.0);
  pt::SetScreenSize(w, h);
  pt::ResetApplication();
  pt::ClearMessageBoxes();
  pt::ClearRecords();
  DetectScreenMode();
}

void ScreenTest::TearDown() {
  // Either form may already be null here, which delete accepts.
  delete fmAbout;
  fmAbout = nullptr;
  delete fmSplash;
  fmSplash = nullptr;
  pt::ResetApplication();
  fmMain = nullptr;
  pt::SetTimeScale(1.0);
  pt::UseTestClock(false);
}

Script::Script(std::function<bool(double)> s) : timer(new TTimer(nullptr)), step(std::move(s)) {
  start = platform::NowMs();
  timer->Interval = 10;
  timer->OnTimer = [this](TObject*) {
    if (done) return;
    if (step(platform::NowMs() - start)) {
      done = true;
      timer->Enabled = false;
    }
  };
  timer->Enabled = true;
}

// Ends the ticks whose callback holds `this`, even if step never returned true.
Script::~Script() { delete timer; }

void ClickControl(TForm* form, const TControl* control, int dx, int dy) {
  // A negative offset means the middle: Left 100 and width 60 give 130, while dx = 5 gives 105.
  int x = control->Left + (dx < 0 ? control->GetWidth() / 2 : dx);
  int y = control->Top + (dy < 0 ? control->GetHeight() / 2 : dy);
  TPoint p = pt::ToDesktop(form, x, y);
  pt::LeftClick(p.x, p.y);
}

void Settle(double ms) {
  pt::RunPending();
  pt::RunFor(ms);
}
