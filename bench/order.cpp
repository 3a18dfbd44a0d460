// The order, word and missing-sound boards on the generated data set at 1024x768: building each
// type (its tiles from the picture library, the picture card, the random placement), laying the
// road with its tiles or slots (done at every showing, return and restart), and a restart after
// a solve.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/exercise_board.h"
#include "exercises/_schemat1.h"
#include "exercises/_schemat10.h"
#include "exercises/_schemat2.h"
#include "exercises/_schemat9.h"

namespace {

struct Board : ExerciseBoard {
  // 0 CSchemat1, 1 CSchemat2 (each with the set, descending), 2 CSchemat10, 3 CSchemat9 at
  // level III, 4 CSchemat9 at level IV; mask 7.
  std::unique_ptr<CSuperSchemat> Build(int type) {
    TCanvas *d = display.Canvas(), *b = background.Canvas(), *s = scene.Canvas();
    switch (type) {
      case 0: return std::make_unique<CSchemat1>(d, b, s, vehicle.get(), true, false, owner.get());
      case 1: return std::make_unique<CSchemat2>(d, b, s, vehicle.get(), true, false, owner.get());
      case 2: return std::make_unique<CSchemat10>(d, b, s, vehicle.get(), CWybor(1, 8, 7), owner.get());
      case 3: return std::make_unique<CSchemat9>(d, b, s, vehicle.get(), CWybor(1, 4, 7), owner.get());
      default: return std::make_unique<CSchemat9>(d, b, s, vehicle.get(), CWybor(1, 8, 7), owner.get());
    }
  }
};

Board& TheBoard() {
  static Board board;
  return board;
}

void Types(benchmark::internal::Benchmark* b) {
  b->ArgName("type");
  for (int t = 0; t < 5; ++t) b->Arg(t);
}

// Every right choice of the board, to its solve.
void Solve(CSuperSchemat& e) {
  if (auto* o = dynamic_cast<CKolejnosc*>(&e)) {
    while (!o->Solved()) o->Choose(o->Next(), false);
  } else if (auto* w = dynamic_cast<CSchemat10*>(&e)) {
    while (!w->Solved()) w->Choose(w->Next() - 1, false);
  } else {
    e.Choose(0, false);
  }
}

void BM_BuildOrderBoard(benchmark::State& state) {
  Board& b = TheBoard();
  for (auto _ : state) {
    auto e = b.Build(int(state.range(0)));
    benchmark::DoNotOptimize(e.get());
  }
}
BENCHMARK(BM_BuildOrderBoard)->Apply(Types)->Unit(benchmark::kMicrosecond);

void BM_DrawOrderRoad(benchmark::State& state) {
  Board& b = TheBoard();
  auto e = b.Build(int(state.range(0)));
  for (auto _ : state) e->DrawRoad();
}
BENCHMARK(BM_DrawOrderRoad)->Apply(Types)->Unit(benchmark::kMicrosecond);

void BM_RestartSolvedOrderBoard(benchmark::State& state) {
  Board& b = TheBoard();
  auto e = b.Build(int(state.range(0)));
  e->Prepare(&b.background, &b.display, &b.scene);
  platform::test::SetTimeScale(1e6);  // the cross-fade's pacing waits
  for (auto _ : state) {
    state.PauseTiming();
    Solve(*e);
    state.ResumeTiming();
    e->Restart();
  }
  platform::test::SetTimeScale(1.0);
}
BENCHMARK(BM_RestartSolvedOrderBoard)->Apply(Types)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
