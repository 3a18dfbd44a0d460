// The word-group search and the row completion on the generated data set at 1024x768: the whole
// construction of each (word draws, placement, nine card pictures) at both level words, and the
// word draws alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/exercise_board.h"
#include "exercises/_schemat2_1.h"
#include "exercises/_schemat3_11.h"
#include "exercises/_slowagrupy.h"
#include "widgets/_cslowo.h"
#include "widgets/_losowanie.h"

namespace {

ExerciseBoard& TheBoard() {
  static ExerciseBoard board;
  return board;
}

template <class E>
void BM_Build(benchmark::State& state) {
  ExerciseBoard& b = TheBoard();
  RandomSeed(1);
  const CWybor settings(1, int16_t(state.range(0)), 7);
  for (auto _ : state) {
    auto e = b.Make<E>(settings);
    benchmark::DoNotOptimize(e.get());
  }
}
BENCHMARK_TEMPLATE(BM_Build, CSchemat3_11)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Build, CSchemat2_1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// The model, four members and four other words, as a build draws them.
void BM_DrawGroupWords(benchmark::State& state) {
  ExerciseBoard& b = TheBoard();
  RandomSeed(2);
  for (auto _ : state) {
    const CGroupWords words = SelectGroupWords(*b.owner, int16_t(state.range(0)), 7);
    std::vector<AnsiString> taken = {WordTable[words.Model()].word};
    for (int k = 0; k < 4; ++k) taken.push_back(WordTable[words.Member(taken)].word);
    for (int k = 0; k < 4; ++k) taken.push_back(WordTable[words.Other(taken)].word);
    benchmark::DoNotOptimize(taken);
  }
}
BENCHMARK(BM_DrawGroupWords)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
