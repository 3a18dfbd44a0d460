// The equation boards on the generated data set at 1024x768: building each type (its tiles from
// the picture library, the question mark and the task symbol), laying the road with the task row
// on it (done at every showing, return and restart), and a restart after a solve.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/exercise_board.h"
#include "exercises/_schemat3.h"
#include "exercises/_schemat4.h"
#include "exercises/_schemat4_4.h"
#include "exercises/_schemat5.h"

namespace {

struct Board : ExerciseBoard {
  // 0 CSchemat3, 1 CSchemat4_4, 2 CSchemat4, 3 CSchemat5; each with the level word 8.
  std::unique_ptr<CRownanie> Build(int type) {
    TCanvas *d = display.Canvas(), *b = background.Canvas(), *s = scene.Canvas();
    switch (type) {
      case 0: return std::make_unique<CSchemat3>(d, b, s, vehicle.get(), 8, owner.get());
      case 1: return std::make_unique<CSchemat4_4>(d, b, s, vehicle.get(), 8, owner.get());
      case 2: return std::make_unique<CSchemat4>(d, b, s, vehicle.get(), 8, owner.get());
      default: return std::make_unique<CSchemat5>(d, b, s, vehicle.get(), 8, owner.get());
    }
  }
};

Board& TheBoard() {
  static Board board;
  return board;
}

void Types(benchmark::internal::Benchmark* b) {
  b->ArgName("type");
  for (int t = 0; t < 4; ++t) b->Arg(t);
}

void BM_BuildEquationBoard(benchmark::State& state) {
  Board& b = TheBoard();
  for (auto _ : state) {
    auto e = b.Build(int(state.range(0)));
    benchmark::DoNotOptimize(e.get());
  }
}
BENCHMARK(BM_BuildEquationBoard)->Apply(Types)->Unit(benchmark::kMicrosecond);

void BM_DrawEquationRoad(benchmark::State& state) {
  Board& b = TheBoard();
  auto e = b.Build(int(state.range(0)));
  for (auto _ : state) e->DrawRoad();
}
BENCHMARK(BM_DrawEquationRoad)->Apply(Types)->Unit(benchmark::kMicrosecond);

void BM_RestartSolvedEquation(benchmark::State& state) {
  Board& b = TheBoard();
  auto e = b.Build(int(state.range(0)));
  e->Prepare(&b.background, &b.display, &b.scene);
  platform::test::SetTimeScale(1e6);  // the cross-fade's pacing waits
  for (auto _ : state) {
    state.PauseTiming();
    e->Choose(e->RightChoice(), false);
    state.ResumeTiming();
    e->Restart();
  }
  platform::test::SetTimeScale(1.0);
}
BENCHMARK(BM_RestartSolvedEquation)->Apply(Types)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
