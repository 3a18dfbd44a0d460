// Worker threads with calls synchronised into the main thread.
//
// Execute starts only after the whole object is built: a thread made running (CreateSuspended
// false) starts when its maker next reaches the message loop, or at Start, Resume or WaitFor,
// whichever comes first.
#pragma once
#include <atomic>
#include <functional>
#include <memory>

#include "platform/vcl/types.h"

namespace platform::backend {
struct ThreadState;
}

class TThread : public TObject {
public:
  explicit TThread(bool CreateSuspended);
  // Terminate and WaitFor when still running (synchronised calls it hands over still run).
  ~TThread() override;
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  void Start();
  void Resume() { Start(); }
  // Asks Execute to stop; Execute reads Terminated().
  void Terminate();
  // Waits until Execute has returned. On the main thread it keeps running the calls that
  // threads hand over with Synchronize meanwhile, and nothing else (no input, timers or idle
  // handler). Returns ReturnValue.
  unsigned WaitFor();
  bool Finished() const;

  bool FreeOnTerminate = false;  // true: deleted on the main thread after Execute returns

protected:
  virtual void Execute() = 0;
  bool Terminated() const { return terminated_.load(); }
  // Runs Method on the main thread and blocks until it has returned (at once when called on the
  // main thread). The main thread runs it from its message loop or inside WaitFor. An
  // exception of Method is thrown here again.
  void Synchronize(const std::function<void()>& Method);
  template <class T>
  void Synchronize(void (T::*Method)()) {
    T* self = static_cast<T*>(this);
    Synchronize(std::function<void()>([self, Method] { (self->*Method)(); }));
  }
  int ReturnValue = 0;

private:
  friend struct platform::backend::ThreadState;
  std::atomic<bool> terminated_{false};
  std::shared_ptr<platform::backend::ThreadState> state_;
};
