/*
 * Runs Execute on a std::thread and lets it hand calls to the main thread. Construction at most
 * schedules the start; Start launches Body once, guarded by the state's mutex, and Body marks the
 * state finished and wakes waiters. Body holds its own reference to that state, which can
 * therefore outlive the TThread. WaitFor first starts a thread that has not begun, then joins it.
 */
#include "platform/vcl/thread.h"

#include <mutex>
#include <thread>

#include "platform/backend/loop.h"
#include "platform/win/clock.h"

namespace platform::backend {

struct ThreadState {
  std::mutex mutex;
  std::thread thread;
  bool started = false;
  bool joined = false;
  std::atomic<bool> finished{false};

  static void Body(TThread* t, std::shared_ptr<ThreadState> s) {
    try {
      t->Execute();
    } catch (...) {
      // An exception ends the thread; nobody is there to show it.
    }
    ThreadRunning(-1);
    // Read before finished is set: from then on a waiter may return and delete t, so afterwards t
    // is used only when the thread frees itself.
    bool freeIt = t->FreeOnTerminate;
    s->finished.store(true);
    NotifySyncWaiters();
    Wake();
    if (freeIt) Post([t] { delete t; });
  }
};

}  // namespace platform::backend

using platform::backend::ThreadState;

TThread::TThread(bool CreateSuspended) : state_(std::make_shared<ThreadState>()) {
  if (!CreateSuspended) platform::backend::ScheduleStart(this);
}

TThread::~TThread() {
  platform::backend::CancelStart(this);
  bool started;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    started = state_->started;
  }
  if (started) {
    Terminate();
    WaitFor();
  }
}

void TThread::Start() {
  platform::backend::CancelStart(this);
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->started) return;
  state_->started = true;
  platform::ThreadRunning(1);  // counted before it runs, so that the test clock waits for it
  state_->thread = std::thread(&ThreadState::Body, this, state_);
}

void TThread::Terminate() { terminated_.store(true); }

bool TThread::Finished() const { return state_->finished.load(); }

unsigned TThread::WaitFor() {
  Start();
  std::shared_ptr<ThreadState> s = state_;
  // Joining at once would deadlock with a worker blocked in Synchronize, so its calls are served
  // until Body sets finished.
  if (platform::backend::OnMainThread()) platform::backend::WaitForSyncOr([&] { return s->finished.load(); });
  std::lock_guard<std::mutex> lock(s->mutex);
  if (!s->joined && s->thread.joinable()) {
    if (s->thread.get_id() == std::this_thread::get_id()) {
      s->thread.detach();
    } else {
      s->thread.join();
    }
    s->joined = true;
  }
  return unsigned(ReturnValue);
}

void TThread::Synchronize(const std::function<void()>& Method) {
  if (platform::backend::OnMainThread()) {
    Method();
    return;
  }
  platform::backend::SyncCall call;
  call.method = Method;
  platform::backend::PostSync(&call);
  platform::backend::WaitSyncDone(&call);
  if (call.error) std::rethrow_exception(call.error);
}
