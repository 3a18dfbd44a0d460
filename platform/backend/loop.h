// The message loop of the layer: SDL events, key repeat, timers, synchronised calls, deferred
// activations and paints, the idle handler, and blocking until the next of them is due.
// Main thread only, except PostSync, Post, Wake and ScheduleStart.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>

class TTimer;
class TThread;

namespace platform::backend {

constexpr double kForever = std::numeric_limits<double>::infinity();

bool OnMainThread();

// A call a thread hands to the main thread.
struct SyncCall {
  std::function<void()> method;
  std::exception_ptr error;
  bool done = false;
};

// Runs the loop until stop() holds (tested after every message and every idle call) or the
// layer clock reaches deadlineMs. callIdle false: no idle handler and no waiting for input
// beyond what is queued (returns when nothing is left).
void RunLoop(const std::function<bool()>& stop, double deadlineMs = kForever, bool callIdle = true);
// Handles one message; false when none was waiting.
bool HandleOne();

// Synchronised calls: PostSync queues and blocks nothing; WaitSyncDone blocks the caller until
// the main thread has run it.
void PostSync(SyncCall* call);
void WaitSyncDone(SyncCall* call);
// Runs every queued call; true when there was one.
bool RunSyncCalls();
// Blocks the main thread until a synchronised call is queued or done() holds.
void WaitForSyncOr(const std::function<bool()>& done);
// Wakes whatever waits for synchronised calls (a thread has finished).
void NotifySyncWaiters();
// A function the main thread runs from its loop (any thread may post).
void Post(std::function<void()> fn);

// Threads that start when the loop next runs.
void ScheduleStart(TThread* thread);
void CancelStart(TThread* thread);
void StartPendingThreads();

// Wakes a waiting loop (any thread).
void Wake();

// Timers.
void TimerChanged(TTimer* timer);  // enabled, interval or handler changed: new period
void TimerDestroyed(TTimer* timer);

// Counters for tests.
int64_t HandledCount();
int64_t IdleCount();
// Forgets queued input and held keys.
void ResetInput();

// Key table (virtual-key codes).
bool KeyHeld(int vk);
void SetKeyHeld(int vk, bool held);
void ReleaseAllKeys();
// The most recently pressed key repeats while held: after 500 ms, then every 33 ms.
void StartKeyRepeat(int vk);
void StopKeyRepeat(int vk);

}  // namespace platform::backend
