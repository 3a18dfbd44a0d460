// The number search on the generated data set at 1024x768: building it (the random placement of
// its nine tiles, and the whole construction with pictures), the touch test of one steering
// step, and the cross-fade of a right tile onto the road (40 rounds; the pacing waits sped away
// by the layer clock, so the figure is the work of the rounds).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <unistd.h>

#include "exercises/_schemat3_4a.h"
#include "bench/exercise_board.h"
#include "platform/headless/testapi.h"
#include "platform/vcl/forms.h"
#include "widgets/_cludek.h"
#include "widgets/_ekran.h"
#include "widgets/_losowanie.h"

namespace {

struct Board : ExerciseBoard {
  std::unique_ptr<CSchemat3_4a> Build() { return Make<CSchemat3_4a>(CWybor(1, 1, 5)); }
};

Board& TheBoard() {
  static Board board;
  return board;
}

void BM_PlaceNineObjects(benchmark::State& state) {
  Board& b = TheBoard();
  RandomSeed(1);
  auto e = b.Build();
  std::vector<TRect> sizes;
  for (int i = 0; i < 9; ++i) sizes.push_back(e->Object(i)->screenRect);
  for (auto _ : state) {
    std::vector<TRect> placed{sizes[0]};
    for (int k = 1; k < 9; ++k) {
      TPoint p = RandomPlace(e->PlayArea(), *b.vehicle, placed, PlacementRule{});
      placed.push_back(Rect(p.x, p.y, p.x + sizes[k].Width(), p.y + sizes[k].Height()));
    }
    benchmark::DoNotOptimize(placed);
  }
}
BENCHMARK(BM_PlaceNineObjects)->Unit(benchmark::kMicrosecond);

void BM_BuildNumberSearch(benchmark::State& state) {
  Board& b = TheBoard();
  RandomSeed(2);
  for (auto _ : state) {
    auto e = b.Build();
    benchmark::DoNotOptimize(e.get());
  }
}
BENCHMARK(BM_BuildNumberSearch)->Unit(benchmark::kMicrosecond);

void BM_TestMove(benchmark::State& state) {
  Board& b = TheBoard();
  RandomSeed(3);
  auto e = b.Build();
  e->Object(0)->Visible = true;
  // Against the left edge of a tile (range 0), or free on the board (range 1).
  if (state.range(0) == 0) {
    TRect r = e->Object(8)->screenRect;
    b.vehicle->position = Rect(r.Left - 50, r.Top, r.Left - 50 + b.vehicle->Width(), r.Top + b.vehicle->Height());
  } else {
    TPoint p = e->StartPosition(b.vehicle.get());
    b.vehicle->position = Rect(p.x, p.y, p.x + b.vehicle->Width(), p.y + b.vehicle->Height());
  }
  for (auto _ : state) benchmark::DoNotOptimize(e->TestMove(3, 0));
}
BENCHMARK(BM_TestMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CrossFadeRound(benchmark::State& state) {
  Board& b = TheBoard();
  RandomSeed(4);
  auto e = b.Build();
  e->Prepare(&b.background, &b.display, &b.scene);
  b.vehicle->position = Rect(900, 600, 900 + b.vehicle->Width(), 600 + b.vehicle->Height());
  const TRect from = e->Object(5)->frameRect;
  const TRect to = Rect(400, 650, 400 + from.Width(), 650 + from.Height());
  platform::test::SetTimeScale(1e6);
  for (auto _ : state) e->CrossFade(from, to);
  platform::test::SetTimeScale(1.0);
  state.counters["seconds_per_round"] =
      benchmark::Counter(40.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrossFadeRound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
