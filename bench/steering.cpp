// One step of the steering loop at 1024x768 on a shown game screen with a number search: the
// exercise's touch test against its nine tiles, the vehicle's move and the repaint that follows
// (the pacing wait itself is left out: it is what the step must leave room for, 10 ms).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Gra.h"
#include "_cludek.h"
#include "_ekran.h"
#include "_losowanie.h"
#include "exercises/_schemat3_4a.h"
#include "platform/headless/testapi.h"
#include "platform/vcl.h"

namespace {

class Game : public TfmGry {
public:
  Game() : TfmGry(nullptr) { slots.resize(5); }
  void Start() override {
    auto* e = new CSchemat3_4a(display, background, scene, vehicle.get(), settings, this);
    slots[0].reset(exercise = e);
    playArea = e->Prepare(backgroundBitmap.get(), displayBitmap.get(), sceneBitmap.get());
    TPoint p = e->StartPosition(vehicle.get());
    vehicle->position = Rect(p.x, p.y, p.x + vehicle->Width(), p.y + vehicle->Height());
    vehicle->TurnTo(CLudek::Right, 0);
    vehicle->Draw();
    Repaint();
  }
};

// The game screen, built and shown once for all the benchmarks.
Game& TheGame() {
  static Game* game = [] {
    std::filesystem::current_path(BRISKO_BIN_DIR);
    platform::test::SetScreenSize(1024, 768);
    DetectScreenMode();
    RandomSeed(7);
    auto* g = new Game;
    Application->MainForm = g;
    g->Show();
    platform::test::RunPending();
    return g;
  }();
  return *game;
}

// A step of the vehicle to and fro along its row.
int NextStep(Game& game, int dx) {
  const TRect& v = game.Vehicle()->position;
  if (v.Right + dx >= game.PlayArea().Right || v.Left + dx <= game.PlayArea().Left) return -dx;
  return dx;
}

void BM_SteeringStep(benchmark::State& state) {
  Game& game = TheGame();
  CSuperSchemat* e = game.CurrentExercise();
  CLudek* v = game.Vehicle();
  int dx = ScaledStep;
  for (auto _ : state) {
    dx = NextStep(game, dx);
    TestMoveResult r = e->TestMove(dx, 0);
    benchmark::DoNotOptimize(r);
    v->MoveBy(dx, 0);
    game.Repaint();
  }
}
BENCHMARK(BM_SteeringStep)->Unit(benchmark::kMicrosecond);

// The parts of a step on their own.
void BM_TouchTest(benchmark::State& state) {
  Game& game = TheGame();
  CSuperSchemat* e = game.CurrentExercise();
  for (auto _ : state) {
    TestMoveResult r = e->TestMove(ScaledStep, 0);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_TouchTest)->Unit(benchmark::kMicrosecond);

void BM_Move(benchmark::State& state) {
  Game& game = TheGame();
  CLudek* v = game.Vehicle();
  int dx = ScaledStep;
  for (auto _ : state) {
    dx = NextStep(game, dx);
    v->MoveBy(dx, 0);
  }
}
BENCHMARK(BM_Move)->Unit(benchmark::kMicrosecond);

void BM_Repaint(benchmark::State& state) {
  Game& game = TheGame();
  for (auto _ : state) game.Repaint();
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
