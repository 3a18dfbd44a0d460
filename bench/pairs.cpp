// The pair exercises on the generated data set at 1024x768: building each (cards from JPEG
// files, tiles from the picture library, contours, the pairs of the pair table), the touch test of one steering step, and a found pair
// with its cross-fade (paced at 20 ms, 40 rounds: about 0.8 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <type_traits>

#include <unistd.h>

#include "exercises/_schemat11.h"
#include "exercises/_schemat1_2.h"
#include "exercises/_schemat1_6.h"
#include "exercises/_schemat1_8.h"
#include "exercises/_schemat6.h"
#include "bench/exercise_board.h"
#include "platform/headless/testapi.h"
#include "platform/vcl/forms.h"
#include "widgets/_cludek.h"
#include "widgets/_ekran.h"
#include "widgets/_losowanie.h"

namespace {

struct Board : ExerciseBoard {
  template <class E>
  std::unique_ptr<E> Make() {
    // The associated pictures need a level word of the pair table.
    return ExerciseBoard::Make<E>(CWybor(1, std::is_same_v<E, CSchemat1_6> ? 2 : 1, 7));
  }
};

Board& TheBoard() {
  static Board board;
  return board;
}

template <class E>
void BM_Build(benchmark::State& state) {
  RandomSeed(1);
  for (auto _ : state) benchmark::DoNotOptimize(TheBoard().Make<E>());
}
BENCHMARK(BM_Build<CSchemat1_2>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Build<CSchemat1_8>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Build<CSchemat11>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Build<CSchemat6>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Build<CSchemat1_6>)->Unit(benchmark::kMicrosecond);

void BM_PairTestMove(benchmark::State& state) {
  Board& b = TheBoard();
  RandomSeed(3);
  auto e = b.Make<CSchemat1_2>();
  // Beside the first right-hand card, stepping towards it.
  TRect r = e->Object(5)->screenRect;
  int x = r.Left - b.vehicle->Width() - 2, y = r.Top;
  b.vehicle->position = Rect(x, y, x + b.vehicle->Width(), y + b.vehicle->Height());
  for (auto _ : state) benchmark::DoNotOptimize(e->TestMove(3, 0));
}
BENCHMARK(BM_PairTestMove)->Unit(benchmark::kMicrosecond);

// Choose on the partner of the selected card: frames, the glide to the partner, counters.
void BM_PairFound(benchmark::State& state) {
  Board& b = TheBoard();
  RandomSeed(4);
  for (auto _ : state) {
    state.PauseTiming();
    auto e = b.Make<CSchemat1_8>();
    int partner = 5;
    while (e->Object(partner)->code != e->Object(0)->code) ++partner;
    e->Choose(0, false);
    state.ResumeTiming();
    benchmark::DoNotOptimize(e->Choose(partner, false));
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PairFound)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
