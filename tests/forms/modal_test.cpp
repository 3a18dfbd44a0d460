// ShowModal, Close, Run and the activation events.
#include "fixture.h"

namespace {

// A form that logs its events under a name.
TForm* LoggingForm(TComponent* owner, std::vector<std::string>* log, const std::string& name) {
  // The handlers keep the log pointer and a copy of the name, so the log must outlive the last
  // event the form fires.
  TForm* f = ColourForm(owner, 0, 0, 100, 100, clGray);
  f->OnShow = [log, name](TObject*) { log->push_back(name + ":Show"); };
  f->OnActivate = [log, name](TObject*) { log->push_back(name + ":Activate"); };
  f->OnDeactivate = [log, name](TObject*) { log->push_back(name + ":Deactivate"); };
  return f;
}

// Closes form after ms of layer time.
void CloseLater(TForm* form, unsigned ms) {
  // The form owns the timer, so it goes when the form does. Call this before ShowModal, which does
  // not return until something closes the form.
  auto* t = new TTimer(form);
  t->Interval = ms;
  t->OnTimer = [form, t](TObject*) {
    // A timer repeats until disabled; left on, it would close the form again when it is shown
    // later.
    t->Enabled = false;
    form->Close();
  };
}

}  // namespace

TEST_F(LayerTest, ShowModalResetsTheResultBeforeOnShowAndKeepsTheOrder) {
  std::vector<std::string> log;
  TForm* f = LoggingForm(Application, &log, "M");
  // A stale result from before the call: ShowModal has to clear it, so OnShow reads mrNone and the
  // return value is the mrCancel of Close, not this mrOk.
  f->ModalResult = mrOk;
  int resultInShow = -1;
  // Assigning replaces the helper's handler, so this one logs for itself; OnDeactivate stays the
  // helper's.
  f->OnShow = [&](TObject*) {
    log.push_back("M:Show");
    resultInShow = f->ModalResult;
    EXPECT_TRUE(f->Visible);
    EXPECT_NE(Screen->ActiveForm, f);  // not active yet while it shows
  };
  f->OnActivate = [&](TObject*) {
    log.push_back("M:Activate");
    EXPECT_EQ(Screen->ActiveForm, f);
  };
  CloseLater(f, 20);
  int r = f->ShowModal();
  log.push_back(f->Visible ? "visible" : "hidden");
  EXPECT_EQ(resultInShow, mrNone);
  EXPECT_EQ(r, mrCancel);
  // "hidden" is logged after ShowModal returned, so its last place shows that the deactivation
  // came before the return.
  EXPECT_EQ(log, (std::vector<std::string>{"M:Show", "M:Activate", "M:Deactivate", "hidden"}));
  EXPECT_EQ(Screen->ActiveForm, nullptr);
}

TEST_F(LayerTest, CloseInsideOnShowStillEndsTheLoop) {
  std::vector<std::string> log;
  TForm* f = LoggingForm(Application, &log, "G");
  f->OnShow = [&](TObject*) {
    log.push_back("G:Show");
    // No timer closes this form. Were the result cleared after OnShow instead of before it, this
    // Close would be lost and ShowModal would never return.
    f->Close();
    log.push_back("after close");  // code after Close still runs
  };
  f->ShowModal();
  EXPECT_EQ(log, (std::vector<std::string>{"G:Show", "after close", "G:Activate", "G:Deactivate"}));
  EXPECT_FALSE(f->Visible);
}

// ShowModal from every kind of handler, and before any main form exists.
TEST_F(LayerTest, ShowModalWorksFromEveryHandler) {
  enum Where { kNoMainForm, kOnShow, kOnActivate, kClick, kKey, kTimer };
  for (Where where : {kNoMainForm, kOnShow, kOnActivate, kClick, kKey, kTimer}) {
    SCOPED_TRACE(int(where));
    pt::ResetApplication();
    // Without an owner the form is not freed along with outer or Application, so the round deletes
    // it at its end.
    TForm* inner = ColourForm(nullptr, 300, 300, 50, 50, clRed);
    // -1 also means that inner has not returned yet: OnActivate and the closer timer both test for
    // it.
    int innerResult = -1;
    auto openInner = [&] {
      CloseLater(inner, 30);
      innerResult = inner->ShowModal();
    };
    if (where == kNoMainForm) {
      openInner();
    } else {
      TForm* outer = ColourForm(Application, 0, 0, 200, 200, clWhite);
      auto* img = new TImage(outer);
      img->Parent = outer;
      img->SetBounds(10, 10, 50, 50);
      if (where == kOnShow) outer->OnShow = [&](TObject*) { openInner(); };
      // Outer becomes active again once inner has closed; without the test that second activation
      // would open inner again.
      if (where == kOnActivate) outer->OnActivate = [&](TObject*) { if (innerResult < 0) openInner(); };
      if (where == kClick) img->OnClick = [&](TObject*) { openInner(); };
      if (where == kKey) outer->OnKeyPress = [&](TObject*, char& k) { if (k == 13) openInner(); };
      if (where == kTimer) {
        auto* t = new TTimer(outer);
        t->Interval = 10;
        t->OnTimer = [&, t](TObject*) {
          // The nested loop runs timers too, so this one is switched off first or it would open
          // inner a second time from within.
          t->Enabled = false;
          openInner();
        };
      }
      auto* closer = new TTimer(outer);
      closer->Interval = 10;
      // This also fires while inner is open, but innerResult is assigned after inner's ShowModal
      // returns, so outer cannot close beneath it.
      closer->OnTimer = [&](TObject*) {
        if (innerResult >= 0) outer->Close();
      };
      auto* input = new TTimer(outer);  // input once the form is on screen
      input->Interval = 5;
      input->OnTimer = [&, input](TObject*) {
        input->Enabled = false;
        // The point 20,20 lies in the image, which covers 10 to 59 in both directions.
        if (where == kClick) pt::LeftClick(20, 20);
        if (where == kKey) pt::KeyTap(VK_RETURN);
      };
      EXPECT_EQ(outer->ShowModal(), mrCancel);
    }
    EXPECT_EQ(innerResult, mrCancel);
    delete inner;
  }
}

// The main form loses activation to a modal form and gets it back later, never inside the
// handler that opened the modal form.
TEST_F(LayerTest, ActivationMovesToModalFormsAndBackDeferred) {
  std::vector<std::string> log;
  TForm* main = LoggingForm(Application, &log, "Main");
  Application->MainForm = main;
  TForm* a = LoggingForm(Application, &log, "A");
  TForm* b = LoggingForm(Application, &log, "B");
  int activations = 0;
  main->OnActivate = [&](TObject*) {
    log.push_back("Main:Activate");
    // The second activation is logged and nothing more; opening A again would repeat the whole
    // sequence.
    if (++activations > 1) return;
    CloseLater(a, 30);
    a->ShowModal();
    log.push_back("A returned");
  };
  a->OnActivate = [&](TObject*) {
    log.push_back("A:Activate");
    static bool once = false;
    if (once) return;
    once = true;
    // B closes after 20 ms and A after 30, so the inner loop ends first and A is still open to be
    // activated again.
    CloseLater(b, 20);
    b->ShowModal();
    log.push_back("B returned");
  };
  auto* end = new TTimer(main);
  // Long after A and B have closed, so the late activation of the main form is delivered before
  // Run ends.
  end->Interval = 200;
  end->OnTimer = [&](TObject*) { main->Close(); };
  Application->Run();
  // A modal form shows first; activating it then deactivates the form that was active.
  std::vector<std::string> expected = {
      "Main:Show",     "Main:Activate", "A:Show",          "Main:Deactivate", "A:Activate",
      "B:Show",        "A:Deactivate",  "B:Activate",      "B:Deactivate",    "B returned",
      "A:Activate",  // A active again: delivered after its handler returned
      "A:Deactivate",  "A returned",    "Main:Activate"};
  // The list ends with the main form's second activation: closing it at 200 ms ends Run without a
  // deactivation being logged.
  EXPECT_EQ(log, expected);
  EXPECT_EQ(activations, 2);
}

// A form closing at once after a nested modal form ended gets no late activation, but its own
// deactivation at the end of its loop.
TEST_F(LayerTest, ReactivationIsRecheckedWhenDelivered) {
  std::vector<std::string> log;
  TForm* game = LoggingForm(Application, &log, "Game");
  TForm* results = LoggingForm(Application, &log, "Results");
  game->OnShow = [&](TObject*) {
    log.push_back("Game:Show");
    auto* t = new TTimer(game);
    t->Interval = 10;
    t->OnTimer = [&, t](TObject*) {
      t->Enabled = false;
      CloseLater(results, 10);
      results->ShowModal();
      // Close follows in the same handler, before Game's loop can deliver the activation due after
      // Results closed.
      game->Close();
    };
  };
  game->ShowModal();
  EXPECT_EQ(log, (std::vector<std::string>{"Game:Show", "Game:Activate", "Results:Show", "Game:Deactivate",
                                           "Results:Activate", "Results:Deactivate", "Game:Deactivate"}));
}

TEST_F(LayerTest, RunShowsTheMainFormAndEndsWhenItCloses) {
  std::vector<std::string> log;
  TForm* main = nullptr;
  Application->CreateForm(main);
  EXPECT_EQ(Application->MainForm, main);
  // The second form created must not take over as main form.
  TForm* second = nullptr;
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm, main);
  main->OnShow = [&](TObject*) { log.push_back("show"); };
  main->OnActivate = [&](TObject*) { log.push_back("activate"); };
  main->OnKeyPress = [&](TObject*, char& k) {
    if (k == 27) main->Close();
  };
  // The key is tapped before the main form is shown and must wait for it; if it were lost, Run
  // would not end.
  pt::KeyTap(VK_ESCAPE);
  Application->Run();
  EXPECT_EQ(log, (std::vector<std::string>{"show", "activate"}));
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(LayerTest, TerminateEndsNestedModalLoops) {
  TForm* main = ColourForm(Application, 0, 0, 100, 100, clWhite);
  Application->MainForm = main;
  TForm* m1 = ColourForm(Application, 0, 0, 50, 50, clRed);
  TForm* m2 = ColourForm(Application, 0, 0, 20, 20, clBlue);
  std::vector<int> results;
  main->OnActivate = [&](TObject*) {
    m1->OnActivate = [&](TObject*) {
      // Started before ShowModal, the timer fires inside the innermost of three loops: Run, m1 and
      // m2.
      auto* t = new TTimer(m2);
      t->Interval = 10;
      t->OnTimer = [](TObject*) { Application->Terminate(); };
      results.push_back(m2->ShowModal());
    };
    results.push_back(m1->ShowModal());
  };
  Application->Run();
  // m2's result is stored first, then m1's. Neither handler guards against a second call, so
  // exactly two results also show that no form was activated again after Terminate.
  EXPECT_EQ(results, (std::vector<int>{mrCancel, mrCancel}));
}

TEST_F(LayerTest, ShowFiresOnShowEachTimeAHiddenFormAppears) {
  TForm* f = ColourForm(Application, 0, 0, 10, 10, clRed);
  int shows = 0;
  f->OnShow = [&](TObject*) { ++shows; };
  f->Show();
  // The form is visible already, so this call does not count; the first Show and the one after
  // Hide make the two.
  f->Show();
  f->Hide();
  f->Show();
  EXPECT_EQ(shows, 2);
}

TEST_F(LayerTest, ClosingAPlainFormHidesIt) {
  TForm* f = ColourForm(Application, 0, 0, 10, 10, clRed);
  f->Show();
  // Outside a modal loop Close hides the form and does not delete it, so Visible can still be
  // read.
  f->Close();
  EXPECT_FALSE(f->Visible);
}

TEST_F(LayerTest, ExceptionInOnShowLeavesShowModal) {
  TForm* f = ColourForm(Application, 0, 0, 10, 10, clRed);
  f->OnShow = [](TObject*) { throw Exception("broken"); };
  EXPECT_THROW(f->ShowModal(), Exception);
  EXPECT_FALSE(f->Visible);
  EXPECT_EQ(Screen->ActiveForm, nullptr);
  // With the throwing handler gone, the same form must run a normal modal loop, which shows that
  // the failed call left nothing behind.
  f->OnShow = nullptr;
  CloseLater(f, 10);
  EXPECT_EQ(f->ShowModal(), mrCancel);  // usable again
}
