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

}  // namespace platform


bool QueryPerformanceFrequency(int64_t* frequency);
bool QueryPerformanceCounter(int64_t* counter);
uint32_t GetTickCount();
void Sleep(unsigned milliseconds);
