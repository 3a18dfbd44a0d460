// The game screen's own share of a game at 1024x768: building and destroying the screen with its
// buttons, vehicle and surfaces; one exercise built by the factory; and a game of five exercises
// brought up and walked through with forward, then destroyed with everything it built.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "_cgra.h"
#include "_ekran.h"
#include "_losowanie.h"
#include "exercises/_superschemat.h"
#include "platform/headless/testapi.h"
#include "platform/vcl.h"

namespace {

void Setup() {
  static bool done = [] {
    std::filesystem::current_path(BRISKO_BIN_DIR);
    platform::test::SetScreenSize(1024, 768);
    DetectScreenMode();
    return true;
  }();
  (void)done;
}

void BM_GameScreenBuild(benchmark::State& state) {
  Setup();
  for (auto _ : state) {
    auto game = std::make_unique<CGra>(nullptr, CWybor(1, 1, 4));
    benchmark::DoNotOptimize(game.get());
  }
}
BENCHMARK(BM_GameScreenBuild)->Unit(benchmark::kMicrosecond);

// Level I, the first row: every one of its six types in turn, built and destroyed.
void BM_FactoryBuild(benchmark::State& state) {
  Setup();
  RandomSeed(7);
  auto game = std::make_unique<CGra>(nullptr, CWybor(1, 1, 4));
  for (auto _ : state) {
    std::unique_ptr<CSuperSchemat> e(game->CreateExercise(false));
    benchmark::DoNotOptimize(e.get());
  }
}
BENCHMARK(BM_FactoryBuild)->Unit(benchmark::kMicrosecond);

// Start, four times forward (each a build and its set-up on the board), then the game goes.
void BM_FiveExercisesThroughTheScreen(benchmark::State& state) {
  Setup();
  RandomSeed(7);
  for (auto _ : state) {
    auto game = std::make_unique<CGra>(nullptr, CWybor(1, int16_t(state.range(0)), 4));
    game->Start();
    for (int i = 0; i < 4; ++i) game->A_DalejExecute(game.get());
    benchmark::DoNotOptimize(game->CurrentIndex());
  }
}
BENCHMARK(BM_FiveExercisesThroughTheScreen)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
