#include "platform/backend/loop.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backend/desktop.h"
#include "platform/backend/video.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/thread.h"
#include "platform/vcl/timers.h"
#include "platform/win/clock.h"

namespace platform::backend {
namespace {

// The thread that loaded the layer is the main thread.
const std::thread::id g_mainThread = std::this_thread::get_id();

constexpr double kRepeatDelayMs = 500;
constexpr double kRepeatPeriodMs = 33;

struct TimerEntry {
  TTimer* timer;
  double due;
};

struct Shared {  // touched by several threads: under mutex
  std::mutex mutex;
  std::condition_variable wake;  // the main thread waits here (headless loop, WaitFor)
  std::condition_variable done;  // threads wait here for their synchronised call
  uint64_t wakeGen = 0;
  std::deque<SyncCall*> calls;
  std::deque<std::function<void()>> posted;
  std::vector<TThread*> starts;
};

struct MainState {  // main thread only
  std::deque<SDL_Event> stash;
  std::vector<TimerEntry> timers;
  bool held[256] = {};
  int repeatVk = 0;
  double repeatDue = kForever;
  int64_t handled = 0;
  int64_t idleCalls = 0;
  bool inIdle = false;
};

Shared& S() {
  static Shared s;
  return s;
}

MainState& M() {
  static MainState m;
  return m;
}

bool TakeEvent(SDL_Event* e) {
  MainState& m = M();
  if (!m.stash.empty()) {
    *e = m.stash.front();
    m.stash.pop_front();
    return true;
  }
  return SDL_PollEvent(e) == 1;
}

bool TimerLive(const TTimer* t) { return t->GetEnabled() && t->GetInterval() > 0; }

double NextTimerDue() {
  double due = kForever;
  for (const TimerEntry& e : M().timers)
    if (TimerLive(e.timer)) due = std::min(due, e.due);
  return due;
}

// Fires the earliest timer due now (and at dueBy at the latest).
bool FireOneTimer(double dueBy = kForever) {
  MainState& m = M();
  double now = NowMs();
  double limit = std::min(now, dueBy);
  TimerEntry* best = nullptr;
  for (TimerEntry& e : m.timers)
    if (TimerLive(e.timer) && e.due <= limit && (!best || e.due < best->due)) best = &e;
  if (!best) return false;
  TTimer* t = best->timer;
  best->due = now + t->GetInterval();  // a late period is not made up
  if (!t->OnTimer) return false;
  TNotifyEvent handler = t->OnTimer;
  Guarded([&] { handler(t); });
  return true;
}

// Calls, posts, and with withStarts threads waiting to start.
bool ThreadWorkQueued(bool withStarts = true) {
  Shared& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return !s.calls.empty() || !s.posted.empty() || (withStarts && !s.starts.empty());
}

// The test clock jumps to due, or to an earlier wake-up of a sleeping thread, but only while no
// other thread works and nothing is queued for the main thread (thread starts count when the
// caller runs them). The count is read first: a thread stops counting only after it has posted
// its call or booked its wake-up, so the queue and the wake-ups read after it are complete.
// True when the clock jumped.
bool JumpTestClock(double due, bool withStarts) {
  if (RunningThreads() > 0 || ThreadWorkQueued(withStarts)) return false;
  due = std::min(due, NextSleeperDue());
  if (std::isinf(due)) return false;
  AdvanceClockTo(due);
  return true;
}

// Blocks until something may be ready: an SDL event, a wake-up, a timer or repeat, deadlineMs.
void WaitNext(double deadlineMs) {
  Shared& s = S();
  MainState& m = M();
  uint64_t gen0;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    gen0 = s.wakeGen;
    if (!s.calls.empty() || !s.posted.empty() || !s.starts.empty()) return;
  }
  if (!m.stash.empty() || Desktop::Get().HasPending()) return;
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
  double due = std::min({deadlineMs, NextTimerDue(), m.repeatDue});
  if (ManualClock()) {
    if (JumpTestClock(due, true)) return;
    std::unique_lock<std::mutex> lock(s.mutex);
    s.wake.wait_for(lock, std::chrono::milliseconds(1), [&] { return s.wakeGen != gen0; });
    return;
  }
  double layerWait = due - NowMs();
  if (layerWait <= 0) return;
  double realWait = std::isinf(layerWait) ? kForever : ToRealMs(layerWait);
  if (!HeadlessVideo()) {
    SDL_Event e;
    int got;
    if (std::isinf(realWait) || realWait > 3.6e6) {
      got = std::isinf(realWait) ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, 3600000);
    } else {
      got = SDL_WaitEventTimeout(&e, std::max(1, int(std::ceil(realWait))));
    }
    if (got == 1) m.stash.push_back(e);
    return;
  }
  std::unique_lock<std::mutex> lock(s.mutex);
  auto woken = [&] { return s.wakeGen != gen0; };
  if (std::isinf(realWait))
    s.wake.wait(lock, woken);
  else
    s.wake.wait_for(lock, std::chrono::duration<double, std::milli>(realWait), woken);
}

}  // namespace

bool OnMainThread() { return std::this_thread::get_id() == g_mainThread; }

namespace {
// A thread that begins a Sleep on the test clock wakes the loop, which may then move the clock on.
const bool g_clockWakerSet = (SetClockWaker(&Wake), true);
}  // namespace

void Wake() {
  Shared& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.wakeGen;
  }
  s.wake.notify_all();
  if (!HeadlessVideo()) {
    SDL_Event e;
    SDL_zero(e);
    e.type = WakeEventType();
    SDL_PushEvent(&e);
  }
}

void PostSync(SyncCall* call) {
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().calls.push_back(call);
  }
  Wake();
}

// The waiting thread counts as not running for the test clock until the main thread has run
// its call; the main thread counts it as running again before it lets it go.
void WaitSyncDone(SyncCall* call) {
  ThreadRunning(-1);
  std::unique_lock<std::mutex> lock(S().mutex);
  S().done.wait(lock, [&] { return call->done; });
}

void Post(std::function<void()> fn) {
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().posted.push_back(std::move(fn));
  }
  Wake();
}

bool RunSyncCalls() {
  Shared& s = S();
  bool any = false;
  for (;;) {
    SyncCall* call = nullptr;
    std::function<void()> fn;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      if (!s.calls.empty()) {
        call = s.calls.front();
        s.calls.pop_front();
      } else if (!s.posted.empty()) {
        fn = std::move(s.posted.front());
        s.posted.pop_front();
      } else {
        break;
      }
    }
    any = true;
    if (call) {
      try {
        call->method();
      } catch (...) {
        call->error = std::current_exception();
      }
      ThreadRunning(1);
      {
        std::lock_guard<std::mutex> lock(s.mutex);
        call->done = true;
      }
      s.done.notify_all();
    } else {
      Guarded(fn);
    }
  }
  return any;
}

void WaitForSyncOr(const std::function<bool()>& done) {
  Shared& s = S();
  for (;;) {
    RunSyncCalls();
    if (done()) return;
    if (ManualClock()) {
      JumpTestClock(kForever, false);  // this loop runs calls and posts, not thread starts
      std::unique_lock<std::mutex> lock(s.mutex);
      s.wake.wait_for(lock, std::chrono::milliseconds(1), [&] { return !s.calls.empty() || done(); });
      continue;
    }
    std::unique_lock<std::mutex> lock(s.mutex);
    s.wake.wait(lock, [&] { return !s.calls.empty() || done(); });
  }
}

void NotifySyncWaiters() {
  { std::lock_guard<std::mutex> lock(S().mutex); }
  S().wake.notify_all();
}

void ScheduleStart(TThread* thread) {
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().starts.push_back(thread);
  }
  Wake();
}

void CancelStart(TThread* thread) {
  std::lock_guard<std::mutex> lock(S().mutex);
  auto& v = S().starts;
  v.erase(std::remove(v.begin(), v.end(), thread), v.end());
}

void StartPendingThreads() {
  for (;;) {
    TThread* t = nullptr;
    {
      std::lock_guard<std::mutex> lock(S().mutex);
      if (S().starts.empty()) return;
      t = S().starts.front();
      S().starts.erase(S().starts.begin());
    }
    t->Start();
  }
}

bool HandleOne() {
  MainState& m = M();
  StartPendingThreads();
  SDL_Event e;
  while (TakeEvent(&e)) {
    if (e.type == WakeEventType()) continue;
    if (Desktop::Get().HandleSdlEvent(e)) {
      ++m.handled;
      return true;
    }
  }
  if (RunSyncCalls() || Desktop::Get().DeliverOneActivation()) {
    ++m.handled;
    return true;
  }
  if (m.repeatVk && NowMs() >= m.repeatDue) {
    m.repeatDue = NowMs() + kRepeatPeriodMs;
    ++m.handled;
    Desktop::Get().KeyEvent(m.repeatVk, true, true);
    return true;
  }
  if (FireOneTimer() || Desktop::Get().PaintOnePending()) {
    ++m.handled;
    return true;
  }
  return false;
}

// A wake-up later than the deadline (a loaded machine, a fast layer clock) must not skip what
// was due before it: the key repeat and the timers due by the deadline still run, in order.
void CatchUp(const std::function<bool()>& stop, double deadlineMs) {
  MainState& m = M();
  while (!stop()) {
    if (m.repeatVk && m.repeatDue <= deadlineMs && m.repeatDue <= NextTimerDue()) {
      m.repeatDue = NowMs() + kRepeatPeriodMs;
      ++m.handled;
      Desktop::Get().KeyEvent(m.repeatVk, true, true);
    } else if (FireOneTimer(deadlineMs)) {
      ++m.handled;
    } else if (NextTimerDue() > deadlineMs) {
      return;  // nothing left that was due (a due timer without a handler was only moved on)
    }
  }
}

// Before a wait of a quarter second or more after some work: the memory that work freed goes
// back to the system (the allocator keeps it otherwise). At most once a second.
void TrimBeforeLongWait(double deadlineMs) {
  MainState& m = M();
  static int64_t trimmedAt = -1;
  static auto lastTrim = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  if (m.handled == trimmedAt) return;
  const double due = std::min({deadlineMs, NextTimerDue(), m.repeatDue});
  if (ToRealMs(due - NowMs()) < 250) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastTrim < std::chrono::seconds(1)) return;
  malloc_trim(0);
  trimmedAt = m.handled;
  lastTrim = now;
}

void RunLoop(const std::function<bool()>& stop, double deadlineMs, bool callIdle) {
  MainState& m = M();
  for (;;) {
    if (stop()) return;
    if (NowMs() >= deadlineMs) {
      CatchUp(stop, deadlineMs);
      return;
    }
    if (HandleOne()) continue;
    if (!callIdle) return;
    Desktop::Get().MouseIdle();
    if (stop()) return;
    bool done = true;
    if (!m.inIdle && Application->OnIdle) {
      TIdleEvent idle = Application->OnIdle;
      m.inIdle = true;
      ++m.idleCalls;
      Guarded([&] { idle(Application, done); });
      m.inIdle = false;
    }
    if (stop()) return;
    if (done && !ThreadWorkQueued()) {
      TrimBeforeLongWait(deadlineMs);
      WaitNext(deadlineMs);
    }
  }
}

void TimerChanged(TTimer* timer) {
  MainState& m = M();
  double due = NowMs() + timer->GetInterval();
  for (TimerEntry& e : m.timers) {
    if (e.timer == timer) {
      e.due = due;
      return;
    }
  }
  m.timers.push_back({timer, due});
}

void TimerDestroyed(TTimer* timer) {
  auto& v = M().timers;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const TimerEntry& e) { return e.timer == timer; }), v.end());
}

int64_t HandledCount() { return M().handled; }
int64_t IdleCount() { return M().idleCalls; }

void ResetInput() {
  MainState& m = M();
  m.stash.clear();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  ReleaseAllKeys();
}

bool KeyHeld(int vk) { return vk >= 0 && vk < 256 && M().held[vk]; }

void SetKeyHeld(int vk, bool held) {
  if (vk >= 0 && vk < 256) M().held[vk] = held;
}

void ReleaseAllKeys() {
  MainState& m = M();
  std::fill(std::begin(m.held), std::end(m.held), false);
  m.repeatVk = 0;
  m.repeatDue = kForever;
}

void StartKeyRepeat(int vk) {
  M().repeatVk = vk;
  M().repeatDue = NowMs() + kRepeatDelayMs;
}

void StopKeyRepeat(int vk) {
  if (M().repeatVk == vk) {
    M().repeatVk = 0;
    M().repeatDue = kForever;
  }
}

}  // namespace platform::backend
