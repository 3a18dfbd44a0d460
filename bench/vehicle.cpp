// The vehicle's touch test against a card: a 56 x 56 figure (the big set's size) whose area map
// is a solid disc, against a 90 x 90 card rectangle, for the cases the steering loop meets.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "_cludek.h"
#include "_ekran.h"

namespace {

constexpr int kSide = 56;

struct Scene {
  Scene() {
    previous = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "brisko-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    std::filesystem::create_directories(dir / "Data");
    std::filesystem::current_path(dir);
    ScreenMode = 2;

    TBitmap frame, mask, area;
    for (TBitmap* b : {&frame, &mask, &area}) b->SetSize(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        int dx = x - kSide / 2, dy = y - kSide / 2;
        bool in = dx * dx + dy * dy < (kSide / 2 - 2) * (kSide / 2 - 2);
        frame.Canvas()->SetPixel(x, y, in ? clBlue : clWhite);
        mask.Canvas()->SetPixel(x, y, in ? clWhite : clBlack);
        area.Canvas()->SetPixel(x, y, in ? clBlack : clWhite);
      }
    area.SaveToFile("Data/pojazd_b_obszar.xbi");
    for (int i = 0; i < 8; ++i) {
      mask.SaveToFile("Data/mpojazd_b_" + std::to_string(i) + ".xbi");
      frame.SaveToFile("Data/pojazd_b_" + std::to_string(i) + ".xbi");
    }
    for (TBitmap* b : {&display, &background, &scene}) b->SetSize(1024, 768);
    vehicle = std::make_unique<CLudek>(nullptr, 400, 300, display.Canvas(), background.Canvas(), scene.Canvas(),
                                       "pojazd");
  }
  ~Scene() {
    vehicle.reset();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path previous, dir;
  TBitmap display, background, scene;
  std::unique_ptr<CLudek> vehicle;
};

Scene& TheScene() {
  static Scene s;
  return s;
}

// Card rectangles relative to the figure at (400, 300).
TRect Card(int left, int top) { return Rect(left, top, left + 90, top + 90); }

void BM_HitsCard(benchmark::State& state) {
  CLudek& v = *TheScene().vehicle;
  TRect card;
  switch (state.range(0)) {
    case 0: card = Card(700, 100); break;  // far away: nothing of the border lies over the figure
    case 1: card = Card(401, 280); break;  // the left edge runs down the figure's white margin
    case 2: card = Card(430, 250); break;  // the left edge crosses the disc
  }
  bool hit = false;
  for (auto _ : state) {
    hit = v.HitsRect(card);
    benchmark::DoNotOptimize(hit);
  }
  state.SetLabel(hit ? "hit" : "no hit");
}
BENCHMARK(BM_HitsCard)->DenseRange(0, 2)->ArgNames({"case"});

void BM_NearCard(benchmark::State& state) {
  CLudek& v = *TheScene().vehicle;
  TRect card = Card(406, 285);  // grown by 5, the left edge runs down the white margin
  for (auto _ : state) benchmark::DoNotOptimize(v.NearRect(card));
}
BENCHMARK(BM_NearCard);

}  // namespace

BENCHMARK_MAIN();
