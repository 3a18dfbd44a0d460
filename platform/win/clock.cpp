#include "platform/win/clock.h"

#include <atomic>
#include <chrono>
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
  if (!(scale > 0.0)) scale = 1.0;
  ClockState& s = State();
  double now = NowMs();
  s.baseRealNs.store(RealNs());
  s.baseLayerMs.store(now);
  s.scale.store(scale);
}

double NowMs() {
  ClockState& s = State();
  double realMs = static_cast<double>(RealNs() - s.baseRealNs.load()) / 1e6;
  return s.baseLayerMs.load() + realMs * s.scale.load();
}

double ToRealMs(double layerMs) { return layerMs / TimeScale(); }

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
  if (counter) *counter = static_cast<int64_t>(platform::NowMs() * (kCounterFrequency / 1000));
  return true;
}

uint32_t GetTickCount() {
  return static_cast<uint32_t>(static_cast<uint64_t>(platform::NowMs())) + platform::State().tickOffset.load();
}

void Sleep(unsigned milliseconds) {
  double realMs = platform::ToRealMs(milliseconds);
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(realMs));
}
