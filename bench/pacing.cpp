// Frame pacing at 10 ms: how late each Wait returns against the period, and how much of the
// wait the processor spends busy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "Csynchloop.h"
#include "platform/win/clock.h"

namespace {

// Measures the gap between successive returns of the wait loop, and sets the thread's processor
// time against the nominal waiting time. Sorting and reporting follow the timed loop.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void BM_SynchLoopWait(benchmark::State& state) {
  platform::SetTimeScale(1.0);
  const unsigned ms = static_cast<unsigned>(state.range(0));
  CSynchLoop loop(ms);
  // An untimed first wait, so that the first sample also runs from one return to the next.
  loop.Wait();
  double previous = platform::NowMs();
  std::vector<double> late;
  double cpuStart = ThreadCpuMs();
  for (auto _ : state) {
    loop.Wait();
    double now = platform::NowMs();
    // At 10 ms, a gap of 10.3 gives 0.3; an early return gives a negative value.
    late.push_back(now - previous - ms);
    previous = now;
  }
  double cpu = ThreadCpuMs() - cpuStart;
  std::sort(late.begin(), late.end());
  // Truncates to the lower rank: of 300 samples, 0.9 * 299 = 269.1 picks index 269.
  auto at = [&](double q) { return late[static_cast<size_t>(q * (late.size() - 1))]; };
  state.counters["late_median_ms"] = at(0.5);
  state.counters["late_p90_ms"] = at(0.9);
  state.counters["late_max_ms"] = late.back();
  state.counters["late_min_ms"] = late.front();
  state.counters["busy_fraction"] = cpu / (late.size() * ms);
}
BENCHMARK(BM_SynchLoopWait)->Arg(10)->Arg(50)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
