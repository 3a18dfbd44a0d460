// The fade-in worker's work per pass: one byte-approach pass over the working picture of a card
// (one pixel wider and taller than the card, rows of 24-bit pixels), and the copy of a step onto
// the display surface that the main thread does for it. Its period is 50 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "_przenikanie.h"
#include "platform/vcl/graphics.h"

namespace {

std::unique_ptr<TBitmap> Picture(int w, int h, TColor c) {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(w, h);
  b->Canvas()->Brush->Color = c;
  b->Canvas()->FillRect(Rect(0, 0, w, h));
  return b;
}

// One pass as the worker makes it: every row, every byte of the row's full length.
void Pass(TBitmap* working, TBitmap* target) {
  const int rowLength = working->RowBytes();
  for (int row = 0; row < working->Height(); ++row)
    ApproachBytes(working->ScanLine(row), target->ScanLine(row), static_cast<std::size_t>(rowLength), 2);
}

// state.range(0): the card's side (90 big set, 70 small set).
void BM_FadeInPass(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  auto target = Picture(side + 1, side + 1, 0x3080F0);
  auto working = Picture(side + 1, side + 1, 0x204060);
  int passes = 0;
  for (auto _ : state) {
    if (++passes == 40) {  // start again before everything has reached its target
      passes = 0;
      working->Canvas()->FillRect(Rect(0, 0, side + 1, side + 1));
    }
    Pass(working.get(), target.get());
    benchmark::DoNotOptimize(working->Bits());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * working->RowBytes() * working->Height());
}
BENCHMARK(BM_FadeInPass)->Arg(90)->Arg(70)->Unit(benchmark::kMicrosecond);

// The step's copy of the working picture onto a 1024 x 768 display surface.
void BM_FadeInStepCopy(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  auto working = Picture(side + 1, side + 1, 0x204060);
  auto display = Picture(1024, 768, 0x336699);
  for (auto _ : state) {
    display->Canvas()->CopyRect(Rect(400, 300, 400 + side, 300 + side), working->Canvas(), Rect(0, 0, side, side));
    benchmark::DoNotOptimize(display->Bits());
  }
}
BENCHMARK(BM_FadeInStepCopy)->Arg(90)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
