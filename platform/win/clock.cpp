/*
 * Layer time is a base plus the real time elapsed since then multiplied by a scale; in manual mode
 * it is a stored value that AdvanceClockTo moves on. The counter and the tick count read NowMs,
 * and Sleep converts its length by the same scale, so they agree with each other. On the manual
 * clock, sleeping threads other than the main one wait in a map sorted by end time until
 * AdvanceClockTo reaches their entry.
 */
#include "platform/win/clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// The layer time is piecewise linear in real time so that changing the scale never jumps back.
struct ClockState {
  std::atomic<double> scale{1.0};
  std::atomic<double> baseLayerMs{0.0};
  std::atomic<int64_t> baseRealNs{0};
  Clock::time_point origin = Clock::now();
  std::atomic<uint32_t> tickOffset{0};
  std::atomic<bool> qpcAvailable{true};
  // The test clock.
  std::atomic<bool> manual{false};
  std::mutex manualMutex;
  std::condition_variable sleepersWake;
  double manualMs = 0;                 // under manualMutex
  std::multimap<double, bool*> sleepers;  // end of each sleeping thread's Sleep -> its woken flag
  std::atomic<int> running{0};
  // The thread whose call first reaches State() counts as the main one, so that call has to come
  // from the main thread.
  std::thread::id mainThread = std::this_thread::get_id();
};

ClockState& State() {
  static ClockState s;
  return s;
}

int64_t RealNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - State().origin).count();
}

}  // namespace

double TimeScale() { return State().scale.load(); }

void SetTimeScale(double scale) {
  // Written this way round, the test also turns NaN into 1.0, and ToRealMs does not divide by
  // zero.
  if (!(scale > 0.0)) scale = 1.0;
  ClockState& s = State();
  if (s.manual.load()) {
    s.scale.store(scale);
    return;
  }
  // The time so far is taken under the old scale and becomes the new base: after 100 ms at scale
  // 1, a change to 10 makes the next 5 real ms end at 150.
  double now = NowMs();
  s.baseRealNs.store(RealNs());
  s.baseLayerMs.store(now);
  s.scale.store(scale);
}

double NowMs() {
  ClockState& s = State();
  if (s.manual.load()) {
    std::lock_guard<std::mutex> lock(s.manualMutex);
    return s.manualMs;
  }
  double realMs = static_cast<double>(RealNs() - s.baseRealNs.load()) / 1e6;
  return s.baseLayerMs.load() + realMs * s.scale.load();
}

double ToRealMs(double layerMs) { return layerMs / TimeScale(); }

void SetManualClock(bool on) {
  ClockState& s = State();
  if (on == s.manual.load()) return;
  double now = NowMs();
  if (on) {
    {
      std::lock_guard<std::mutex> lock(s.manualMutex);
      // Stored before the flag is raised, so that a reader who sees manual mode finds the current
      // time.
      s.manualMs = now;
    }
    s.manual.store(true);
  } else {
    s.manual.store(false);
    s.baseRealNs.store(RealNs());
    s.baseLayerMs.store(now);
    AdvanceClockTo(std::numeric_limits<double>::infinity());  // no thread stays asleep
  }
}

bool ManualClock() { return State().manual.load(); }

void AdvanceClockTo(double layerMs) {
  ClockState& s = State();
  std::lock_guard<std::mutex> lock(s.manualMutex);
  if (s.manual.load() && layerMs > s.manualMs && layerMs < std::numeric_limits<double>::infinity())
    s.manualMs = layerMs;
  bool any = false;
  while (!s.sleepers.empty() && (s.sleepers.begin()->first <= layerMs || !s.manual.load())) {
    *s.sleepers.begin()->second = true;
    s.sleepers.erase(s.sleepers.begin());
    s.running.fetch_add(1);  // counted as running from here, so the loop does not jump meanwhile
    any = true;
  }
  if (any) s.sleepersWake.notify_all();
}

double NextSleeperDue() {
  ClockState& s = State();
  std::lock_guard<std::mutex> lock(s.manualMutex);
  return s.sleepers.empty() ? std::numeric_limits<double>::infinity() : s.sleepers.begin()->first;
}

int RunningThreads() { return State().running.load(); }

void ThreadRunning(int delta) { State().running.fetch_add(delta); }

namespace {
void (*g_clockWaker)() = nullptr;
}

void SetClockWaker(void (*waker)()) { g_clockWaker = waker; }

// Sleep on the test clock: the main thread moves the clock on; another thread waits for it.
void ManualSleep(double layerMs) {
  ClockState& s = State();
  if (std::this_thread::get_id() == s.mainThread) {
    AdvanceClockTo(NowMs() + layerMs);
    return;
  }
  bool woken = false;
  {
    std::unique_lock<std::mutex> lock(s.manualMutex);
    // The map points at a local of this thread. That holds because the wait ends only once woken
    // is set, and AdvanceClockTo erases the entry under the same lock.
    s.sleepers.emplace(s.manualMs + layerMs, &woken);
    s.running.fetch_sub(1);
  }
  // Called without the lock, so the waker may use clock functions that take it; a wake-up that
  // comes before the wait is kept in woken.
  if (g_clockWaker) g_clockWaker();
  std::unique_lock<std::mutex> lock(s.manualMutex);
  s.sleepersWake.wait(lock, [&] { return woken; });
}

void SetTickCountOffset(uint32_t offset) { State().tickOffset.store(offset); }

void SetPerformanceCounterAvailable(bool available) { State().qpcAvailable.store(available); }

}  // namespace platform

namespace {
constexpr int64_t kCounterFrequency = 10'000'000;  // 100 ns units
}

bool QueryPerformanceFrequency(int64_t* frequency) {
  if (!platform::State().qpcAvailable.load()) {
    if (frequency) *frequency = 0;
    return false;
  }
  if (frequency) *frequency = kCounterFrequency;
  return true;
}

bool QueryPerformanceCounter(int64_t* counter) {
  if (!platform::State().qpcAvailable.load()) {
    if (counter) *counter = 0;
    return false;
  }
  if (platform::ManualClock()) platform::AdvanceClockTo(platform::NowMs() + 0.001);
  // There are 10000 units per millisecond: 1.5 ms reads as 15000, and the step above adds 10.
  if (counter) *counter = static_cast<int64_t>(platform::NowMs() * (kCounterFrequency / 1000));
  return true;
}

uint32_t GetTickCount() {
  // Going through 64 bits lets the value wrap at 2^32 ms; with an offset of 0xFFFFFF00 it reaches
  // 0 at 256 ms.
  return static_cast<uint32_t>(static_cast<uint64_t>(platform::NowMs())) + platform::State().tickOffset.load();
}

void Sleep(unsigned milliseconds) {
  if (platform::ManualClock()) {
    platform::ManualSleep(milliseconds);
    return;
  }
  double realMs = platform::ToRealMs(milliseconds);
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(realMs));
}
