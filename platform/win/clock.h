// The layer's clock: the performance counter, the tick count and Sleep, with one time scale
// that tests may raise so that real timings run faster while keeping their order and ratios.
#pragma once
#include <cstdint>

namespace platform {

// Factor by which the layer's clock runs faster than real time (1.0 = real time).
double TimeScale();
void SetTimeScale(double scale);

// Milliseconds of layer time elapsed since the first use of the clock (monotonic, scaled).
double NowMs();

// Real milliseconds that correspond to `layerMs` of layer time.
double ToRealMs(double layerMs);

// Optional offset added to GetTickCount, for tests of its wrap-around.
void SetTickCountOffset(uint32_t offset);

// Test hook: makes QueryPerformanceFrequency/Counter report failure.
void SetPerformanceCounterAvailable(bool available);

// The test clock: layer time stands still while the program works. It moves on when the main
// loop has nothing to do (to the next timer, key repeat, deadline or sleeping thread), by the
// length of a Sleep on the main thread, and by a microsecond per counter read (so that a loop
// spinning on the counter ends). A Sleep on another thread waits until layer time reaches its
// end. Periods so come out exact, whatever the machine's load.
void SetManualClock(bool on);
bool ManualClock();
// Moves the test clock on to layerMs (never back) and wakes the threads whose Sleep ends by it.
void AdvanceClockTo(double layerMs);
// The end of the earliest Sleep of a thread other than the main thread, or infinity.
double NextSleeperDue();
// Threads of the layer that run now (started, not finished, not in Sleep or a synchronised call).
int RunningThreads();
// A thread of the layer starts running (+1) or stops or waits (-1).
void ThreadRunning(int delta);
// A Sleep of layerMs on the test clock (any thread).
void ManualSleep(double layerMs);
// Called when a thread begins a Sleep on the test clock, so that the main loop can move on.
void SetClockWaker(void (*waker)());

}  // namespace platform


bool QueryPerformanceFrequency(int64_t* frequency);
bool QueryPerformanceCounter(int64_t* counter);
uint32_t GetTickCount();
void Sleep(unsigned milliseconds);
