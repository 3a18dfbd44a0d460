// The letter search and the model matching on the generated data set at 1024x768: building each
// (its placements and pictures: tiles from the picture library, cards from JPEG files) and the
// touch test of one steering step.
#include <benchmark/benchmark.h>

#include <memory>

#include <unistd.h>

#include "exercises/_schemat15.h"
#include "exercises/_schemat17.h"
#include "bench/exercise_board.h"
#include "platform/headless/testapi.h"
#include "platform/vcl/forms.h"
#include "widgets/_cludek.h"
#include "widgets/_ekran.h"
#include "widgets/_losowanie.h"

namespace {

using Board = ExerciseBoard;

Board& TheBoard() {
  static Board board;
  return board;
}

void BM_BuildLetterSearch(benchmark::State& state) {
  Board& b = TheBoard();
  RandomSeed(1);
  for (auto _ : state) {
    CSchemat15 e(b.display.Canvas(), b.background.Canvas(), b.scene.Canvas(), b.vehicle.get(),
                 CWybor(1, 1, 7), b.owner.get());
    benchmark::DoNotOptimize(&e);
  }
}
BENCHMARK(BM_BuildLetterSearch)->Unit(benchmark::kMicrosecond);

// Level word 1 (the picture layout S171) or 2 (S1721 or S1722, half and half).
void BM_BuildModelMatching(benchmark::State& state) {
  Board& b = TheBoard();
  RandomSeed(2);
  for (auto _ : state) {
    CSchemat17 e(b.display.Canvas(), b.background.Canvas(), b.scene.Canvas(), b.vehicle.get(),
                 CWybor(1, int16_t(state.range(0)), 7), b.owner.get());
    benchmark::DoNotOptimize(&e);
  }
}
BENCHMARK(BM_BuildModelMatching)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_ModelMatchingTestMove(benchmark::State& state) {
  Board& b = TheBoard();
  RandomSeed(3);
  CSchemat17 e(b.display.Canvas(), b.background.Canvas(), b.scene.Canvas(), b.vehicle.get(),
               CWybor(1, 1, 4), b.owner.get());
  TPoint p = e.StartPosition(b.vehicle.get());
  b.vehicle->position = Rect(p.x, p.y, p.x + b.vehicle->Width(), p.y + b.vehicle->Height());
  for (auto _ : state) benchmark::DoNotOptimize(e.TestMove(3, 0));
}
BENCHMARK(BM_ModelMatchingTestMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
