// The message loop: the idle contract, timers, and what never pumps.
#include <atomic>
#include <thread>

#include "fixture.h"
#include "support/whole_ms.h"

namespace {

TForm* ActiveMain() {
  TForm* f = ColourForm(Application, 0, 0, 200, 200, clWhite);
  Application->MainForm = f;
  f->Show();
  // Handles the activation and the first paint now, so that the tests start with an empty queue
  // and an active form.
  pt::RunPending();
  return f;
}

class Worker : public TThread {
public:
  explicit Worker(std::function<void(Worker*)> body) : TThread(false), body_(std::move(body)) {}
  void Execute() override { body_(this); }
  // Lets a body, which is a lambda outside the class, hand a call over to the main thread.
  void Sync(std::function<void()> f) { Synchronize(f); }
  bool Stop() const { return Terminated(); }

private:
  std::function<void(Worker*)> body_;
};

}  // namespace

TEST_F(LayerTest, IdleRunsOnlyWhenTheQueueIsEmptyWithDonePresetTrue) {
  TForm* f = ActiveMain();
  int keys = 0;
  std::vector<int> keysAtIdle;
  std::vector<bool> donePreset;
  f->OnKeyPress = [&](TObject*, char&) { ++keys; };
  Application->OnIdle = [&](TObject*, bool& done) {
    keysAtIdle.push_back(keys);
    // Stored on entry; the handler leaves done alone, so these are the loop's own presets.
    donePreset.push_back(done);
  };
  pt::TypeText("abc");
  pt::RunFor(30);
  ASSERT_FALSE(keysAtIdle.empty());
  EXPECT_EQ(keysAtIdle.front(), 3);  // every waiting message first
  for (bool d : donePreset) EXPECT_TRUE(d);
}

TEST_F(LayerTest, DoneTrueBlocksUntilTheNextMessageWithoutSpinning) {
  ActiveMain();
  int calls = 0;
  Application->OnIdle = [&](TObject*, bool&) { ++calls; };
  pt::RunFor(150);
  // One call when the queue runs empty, then the loop sleeps for the rest of the 150 ms.
  EXPECT_EQ(calls, 1);
  pt::TypeText("x");  // one message: one more idle call
  pt::RunFor(50);
  EXPECT_EQ(calls, 2);
}

TEST_F(LayerTest, DoneFalseCallsAgainWithMessagesTimersAndSyncCallsInBetween) {
  TForm* f = ActiveMain();
  std::vector<std::string> log;
  f->OnKeyPress = [&](TObject*, char& k) { log.push_back(std::string("key ") + k); };
  auto* timer = new TTimer(f);
  timer->Interval = 20;
  timer->OnTimer = [&](TObject*) {
    log.push_back("timer");
    timer->Enabled = false;
  };
  std::atomic<bool> synced{false};
  int calls = 0;
  Application->OnIdle = [&](TObject*, bool& done) {
    ++calls;
    log.push_back("idle");
    // Injected from inside an idle call, so the log can show whether the key is handled before the
    // next one.
    if (calls == 3) pt::TypeText("k");
    // Asks to be called again at once, where the preset true would let the loop sleep.
    done = false;
  };
  Worker w([&](Worker* self) {
    Sleep(10);
    // The body runs on the worker thread, but this inner call runs on the main one. That is why it
    // may append to the log without a lock.
    self->Sync([&] {
      log.push_back("sync");
      synced = true;
    });
  });
  // Ends once the key's idle call, the timer and the synchronised call are all past, or after 2000
  // ms at the latest.
  pt::RunUntil([&] { return synced && !timer->Enabled && calls > 5; }, 2000);
  w.WaitFor();
  // Gives the position of the first match, or the size of the log if there is none. The three
  // ASSERTs rule out a missing entry before the log is indexed next to the key.
  auto at = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
  ASSERT_LT(at("key k"), long(log.size()));
  ASSERT_LT(at("timer"), long(log.size()));
  ASSERT_LT(at("sync"), long(log.size()));
  // The injected key is handled right after the idle call that made it, before the next one.
  EXPECT_EQ(log[size_t(at("key k")) - 1], "idle");
  EXPECT_EQ(log[size_t(at("key k")) + 1], "idle");
  EXPECT_GT(calls, 10);  // called again at once, many times
}

TEST_F(LayerTest, DoneTrueWakesForATimerAndForASynchronisedCall) {
  TForm* f = ActiveMain();
  int calls = 0;
  Application->OnIdle = [&](TObject*, bool&) { ++calls; };
  const double armed = platform::NowMs();
  auto* timer = new TTimer(f);
  timer->Interval = 40;
  int fired = 0;
  timer->OnTimer = [&](TObject*) { ++fired; };
  // Until the third firing, however long a loaded machine takes: not before three periods, and
  // one idle call for each wake-up.
  ASSERT_TRUE(pt::RunUntil([&] { return fired >= 3; }, 5000));
  EXPECT_GE(WholeMsBetween(armed, platform::NowMs()), 3 * 40);
  EXPECT_LE(calls, fired + 2);
  timer->Enabled = false;
  std::atomic<bool> ran{false};
  double start = platform::NowMs();
  Worker w([&](Worker* self) {
    Sleep(30);
    self->Sync([&] { ran = true; });
  });
  EXPECT_TRUE(pt::RunUntil([&] { return ran.load(); }, 2000));
  EXPECT_LT(platform::NowMs() - start, 1500);  // not woken: the 2000 of the run
  w.WaitFor();
}

TEST_F(LayerTest, TimersFirePeriodicallyAndALatePeriodIsNotMadeUp) {
  TForm* f = ActiveMain();
  auto* timer = new TTimer(f);
  timer->Enabled = false;
  timer->Interval = 10;
  std::vector<double> times;
  bool block = true;
  timer->OnTimer = [&](TObject*) {
    times.push_back(platform::NowMs());
    if (block) {
      block = false;
      Sleep(120);  // blocking work: the timer's periods pass meanwhile
    }
  };
  timer->Enabled = true;
  pt::RunUntil([&] { return times.size() >= 3; }, 5000);
  ASSERT_GE(times.size(), 3u);
  // After the blocking handler the next firing is one period later, not a burst.
  EXPECT_GE(times[1] - times[0], 120);
  EXPECT_GE(times[2] - times[1], 8);
}

TEST_F(LayerTest, TimerEnabledAgainKeepsItsPeriodAndIntervalRestartsIt) {
  TForm* f = ActiveMain();
  auto* timer = new TTimer(f);
  timer->Enabled = false;
  timer->Interval = 100;
  int fired = 0;
  timer->OnTimer = [&](TObject*) { ++fired; };
  timer->Enabled = true;
  pt::RunFor(60);
  timer->Enabled = true;  // already on: period unchanged
  pt::RunFor(60);
  // At 120 ms the period begun at the first enable has ended once, at 100. Had the second enable
  // restarted it at 60, the first firing would be due only at 160.
  EXPECT_EQ(fired, 1);
  // Set at about 120 ms, so the next firing is due near 320: not yet at 240, but done by 360. The
  // old period would have fired at 200.
  timer->Interval = 200;  // a new period from now
  pt::RunFor(120);
  EXPECT_EQ(fired, 1);
  pt::RunFor(120);
  EXPECT_EQ(fired, 2);
}

TEST_F(LayerTest, TimerHandlerExceptionGoesToTheErrorBoxAndTheTimerStaysAsLeft) {
  TForm* f = ActiveMain();
  Application->Title = "Brisko test";
  auto* timer = new TTimer(f);
  timer->Interval = 10;
  int fired = 0;
  timer->OnTimer = [&](TObject*) {
    ++fired;
    // Set before the throw, and the error handling does not switch it back on, so there is one
    // firing and one box.
    timer->Enabled = false;
    throw Exception("Nie ma pliku");
  };
  pt::RunFor(60);
  EXPECT_EQ(fired, 1);
  auto boxes = pt::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Nie ma pliku.");
  EXPECT_EQ(boxes[0].caption, "Brisko test");
  // The mask keeps only the icon bits, so the buttons chosen for the box do not matter.
  EXPECT_EQ(boxes[0].flags & 0x70, MB_ICONERROR);
}

// Repaint, Sleep and WaitFor run no input, no timer and no idle handler; WaitFor runs the
// synchronised calls only.
TEST_F(LayerTest, NothingPumpsInsideRepaintSleepOrWaitFor) {
  TForm* f = ActiveMain();
  int keys = 0, timerFired = 0, idle = 0, synced = 0;
  f->OnKeyPress = [&](TObject*, char&) { ++keys; };
  auto* timer = new TTimer(f);
  timer->Interval = 5;
  timer->OnTimer = [&](TObject*) { ++timerFired; };
  Application->OnIdle = [&](TObject*, bool&) { ++idle; };
  auto* trigger = new TTimer(f);
  trigger->Interval = 1;
  std::vector<int> seen;
  trigger->OnTimer = [&](TObject*) {
    trigger->Enabled = false;
    pt::TypeText("ab");
    // Counts taken after the keys are injected, so anything handled during the three calls below
    // shows up as a difference.
    int k0 = keys, t0 = timerFired, i0 = idle;
    f->Repaint();
    Sleep(30);
    Worker w([&](Worker* self) {
      for (int i = 0; i < 3; ++i) {
        Sleep(5);
        self->Sync([&] { ++synced; });
      }
    });
    // The worker's synchronised calls need this thread. If WaitFor did not run them, each side
    // would wait for the other for ever.
    w.WaitFor();
    // Keys, timer firings and idle calls as differences; synced started at 0, so it is the full
    // count of three.
    seen = {keys - k0, timerFired - t0, idle - i0, synced};
  };
  pt::RunUntil([&] { return !seen.empty(); }, 2000);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], 0);
  EXPECT_EQ(seen[1], 0);
  EXPECT_EQ(seen[2], 0);
  EXPECT_EQ(seen[3], 3);
  pt::RunFor(20);
  EXPECT_EQ(keys, 2);  // handled afterwards
}

TEST_F(LayerTest, TimersFireInsideNestedModalLoops) {
  TForm* f = ActiveMain();
  auto* timer = new TTimer(f);
  timer->Interval = 10;
  int fired = 0;
  timer->OnTimer = [&](TObject*) { ++fired; };
  auto* modal = ColourForm(Application, 10, 10, 50, 50, clBlue);
  auto* closer = new TTimer(modal);
  closer->Interval = 100;
  closer->OnTimer = [&](TObject*) { modal->Close(); };
  int before = fired;
  modal->ShowModal();
  // The 100 ms until the closer fires hold about ten periods of the timer; three are enough to
  // show that it runs here.
  EXPECT_GE(fired - before, 3);
}

TEST_F(LayerTest, TimeScaleSpeedsUpTimers) {
  TForm* f = ActiveMain();
  pt::SetTimeScale(20);
  auto* timer = new TTimer(f);
  timer->Interval = 1000;
  int fired = 0;
  timer->OnTimer = [&](TObject*) { ++fired; };
  // Taken from the steady clock, which the time scale does not touch. At scale 20 a 1000 ms period
  // lasts 50 real ms, so three take about 150.
  auto start = std::chrono::steady_clock::now();
  pt::RunUntil([&] { return fired >= 3; }, 10000);
  double realMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(fired, 3);
  EXPECT_LT(realMs, 1000);  // three layer seconds in well under one real second
}

// A run that wakes only after its deadline (here a handler blocks past it) still fires the
// timers that were due by the deadline before it returns, and none that came due after it.
TEST_F(LayerTest, TimersDueByTheDeadlineFireBeforeTheRunReturns) {
  TForm* f = ActiveMain();
  pt::SetTimeScale(4);
  // Both kinds of run are checked; the condition of the second never holds, so it too ends by its
  // deadline of 150.
  const std::vector<std::function<void()>> runs = {
      [] { pt::RunFor(150); }, [] { pt::RunUntil([] { return false; }, 150); }};
  for (const auto& run : runs) {
    std::vector<std::string> log;
    auto* blocker = new TTimer(f);
    blocker->Interval = 50;
    blocker->OnTimer = [&](TObject*) {
      log.push_back("blocker");
      blocker->Enabled = false;
      // Sleep counts in layer time: begun at 50, it ends at 160, past the deadline, with "due"
      // (100) overdue.
      Sleep(110);  // to layer time 160
    };
    auto* due = new TTimer(f);
    due->Interval = 100;
    due->OnTimer = [&](TObject*) { log.push_back("due"); };
    auto* later = new TTimer(f);
    // Due at 155, after the deadline of 150 but before the handler returns at 160. It is overdue
    // when the run wakes and still must not fire.
    later->Interval = 155;
    later->OnTimer = [&](TObject*) { log.push_back("later"); };
    run();
    EXPECT_EQ(log, (std::vector<std::string>{"blocker", "due"}));
    // The form outlives this round, but the handlers refer to its local log. The timers must go
    // before the next round, where "later" would otherwise fire.
    delete blocker;
    delete due;
    delete later;
  }
}
