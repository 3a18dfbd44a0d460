// Worker threads: start after construction, synchronised calls, termination, waiting.
#include <atomic>
#include <thread>

#include "fixture.h"

namespace {

class SlowBuilt : public TThread {
public:
  SlowBuilt() : TThread(false) {
    Sleep(30);  // a long constructor: Execute must not see the fields before it ends
    value_ = 42;
  }
  void Execute() override { seen_ = value_; }
  int seen_ = -1;

private:
  int value_ = 0;
};

class Stepper : public TThread {
public:
  Stepper(int steps, std::vector<int>* log, std::thread::id* syncThread)
      : TThread(false), steps_(steps), log_(log), syncThread_(syncThread) {}
  void Execute() override {
    for (int i = 0; i < steps_ && !Terminated(); ++i) {
      step_ = i;
      Synchronize(&Stepper::Step);
      Sleep(5);
    }
    Terminate();
  }
  void Step() {
    log_->push_back(step_);
    *syncThread_ = std::this_thread::get_id();
  }

private:
  int steps_;
  int step_ = 0;
  std::vector<int>* log_;
  std::thread::id* syncThread_;
};

class Thrower : public TThread {
public:
  Thrower() : TThread(false) {}
  void Execute() override {
    try {
      Synchronize([] { throw Exception("main side"); });
    } catch (const Exception& e) {
      caught_ = e.Message.str();
    }
  }
  std::string caught_;
};

}  // namespace

TEST_F(LayerTest, ExecuteStartsOnlyAfterTheConstructorFinished) {
  auto* t = new SlowBuilt;
  pt::RunFor(20);
  t->WaitFor();
  EXPECT_EQ(t->seen_, 42);
  delete t;
}

TEST_F(LayerTest, SynchronisedCallsRunOnTheMainThreadFromTheLoopAndWaitFor) {
  std::vector<int> log;
  std::thread::id where;
  auto* t = new Stepper(6, &log, &where);
  pt::RunUntil([&] { return log.size() >= 2; }, 2000);
  EXPECT_EQ(where, std::this_thread::get_id());
  t->WaitFor();  // keeps running the calls until the end
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(t->Finished());
  delete t;
}

TEST_F(LayerTest, TerminateStopsTheWorkerAndAPendingCallStillRuns) {
  std::vector<int> log;
  std::thread::id where;
  auto* t = new Stepper(1000, &log, &where);
  pt::RunUntil([&] { return log.size() >= 3; }, 2000);
  t->Terminate();
  t->WaitFor();
  EXPECT_LT(log.size(), 10u);
  delete t;
}

// Stops and waits in its own destructor, as every thread class must: Execute is a member of
// this class and may not run on once its part of the object is gone.
class Ticker : public TThread {
public:
  explicit Ticker(std::atomic<int>* ticks) : TThread(false), ticks_(ticks) {}
  ~Ticker() override {
    Terminate();
    WaitFor();
  }
  void Execute() override {
    while (!Terminated()) {
      calling = true;
      Synchronize([this] { ++*ticks_; });
      Sleep(2);
    }
  }
  std::atomic<bool> calling{false};  // the first call is on its way

private:
  std::atomic<int>* ticks_;
};

TEST_F(LayerTest, DeletingAThreadWithAPendingCallDoesNotDeadlock) {
  std::atomic<int> ticks{0};
  auto* t = new Ticker(&ticks);
  t->Start();
  // However late a loaded machine starts the worker: it is in Synchronize, where it waits,
  // since nobody runs the loop.
  for (int ms = 0; !t->calling && ms < 10000; ++ms) Sleep(1);
  Sleep(20);
  EXPECT_EQ(ticks, 0);
  delete t;  // terminates, runs the pending call, waits for the end
  EXPECT_EQ(ticks, 1);
}

TEST_F(LayerTest, ExceptionOfASynchronisedCallReachesTheWorker) {
  auto* t = new Thrower;
  t->WaitFor();
  EXPECT_EQ(t->caught_, "main side");
  delete t;
}

TEST_F(LayerTest, SuspendedThreadWaitsForStart) {
  struct Flag : TThread {
    Flag() : TThread(true) {}
    void Execute() override { ran = true; }
    std::atomic<bool> ran{false};
  };
  auto* t = new Flag;
  pt::RunFor(20);
  EXPECT_FALSE(t->ran);
  t->Resume();
  t->WaitFor();
  EXPECT_TRUE(t->ran);
  delete t;
}
