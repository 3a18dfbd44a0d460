// Drawing on the display surfaces: the masked draw of a 76 x 76 picture (mask pass with
// SRCPAINT, picture pass with SRCAND) into a 1024 x 768 surface, the full-surface copy of a
// repaint, and the colour-keyed draw of a card frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/vcl/graphics.h"

namespace {

std::unique_ptr<TBitmap> Surface(int w, int h, TColor c) {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(w, h);
  b->Canvas()->Brush->Color = c;
  b->Canvas()->FillRect(Rect(0, 0, w, h));
  return b;
}

struct Symbol {
  std::unique_ptr<TBitmap> mask = Surface(76, 76, clBlack);
  std::unique_ptr<TBitmap> picture = Surface(76, 76, clWhite);
  Symbol() {
    mask->Canvas()->Brush->Color = clWhite;
    mask->Canvas()->FillRect(Rect(10, 10, 66, 66));
    picture->Canvas()->Brush->Color = clNavy;
    picture->Canvas()->FillRect(Rect(10, 10, 66, 66));
  }
  void DrawOn(TCanvas* c, int x, int y) const {
    c->CopyMode = SRCPAINT;
    c->Draw(x, y, mask.get());
    c->CopyMode = SRCAND;
    c->Draw(x, y, picture.get());
    c->CopyMode = SRCCOPY;
  }
};

void BM_MaskedDraw76(benchmark::State& state) {
  Symbol s;
  auto display = Surface(1024, 768, 0x336699);
  for (auto _ : state) {
    s.DrawOn(display->Canvas(), 17, 661);
    benchmark::DoNotOptimize(display->Bits());
  }
}
BENCHMARK(BM_MaskedDraw76);

// The task symbol's draw: into the display surface, then the same into the scene surface.
void BM_MaskedDraw76DisplayAndScene(benchmark::State& state) {
  Symbol s;
  auto display = Surface(1024, 768, 0x336699);
  auto scene = Surface(1024, 768, 0x336699);
  for (auto _ : state) {
    s.DrawOn(display->Canvas(), 17, 661);
    s.DrawOn(scene->Canvas(), 17, 661);
    benchmark::DoNotOptimize(scene->Bits());
  }
}
BENCHMARK(BM_MaskedDraw76DisplayAndScene);

void BM_CopyRect1024x768(benchmark::State& state) {
  auto from = Surface(1024, 768, 0x336699);
  auto to = Surface(1024, 768, clWhite);
  // A screen rectangle larger than both surfaces, as in the large screen mode.
  const TRect screen = Rect(0, 0, 1280, 1024);
  for (auto _ : state) {
    to->Canvas()->CopyRect(screen, from->Canvas(), screen);
    benchmark::DoNotOptimize(to->Bits());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 768 * 3);
}
BENCHMARK(BM_CopyRect1024x768);

void BM_CopyRectAnd1024x768(benchmark::State& state) {
  auto from = Surface(1024, 768, 0x336699);
  auto to = Surface(1024, 768, clWhite);
  to->Canvas()->CopyMode = SRCAND;
  for (auto _ : state) {
    to->Canvas()->CopyRect(Rect(0, 0, 1024, 768), from->Canvas(), Rect(0, 0, 1024, 768));
    benchmark::DoNotOptimize(to->Bits());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 1024 * 768 * 3);
}
BENCHMARK(BM_CopyRectAnd1024x768);

void BM_TransparentFrame160x200(benchmark::State& state) {
  auto frame = Surface(160, 200, clWhite);
  frame->Canvas()->Brush->Color = clRed;
  frame->Canvas()->FillRect(Rect(0, 0, 160, 8));
  frame->Canvas()->FillRect(Rect(0, 192, 160, 200));
  frame->Transparent = true;
  frame->TransparentColor = clWhite;
  auto display = Surface(1024, 768, 0x336699);
  for (auto _ : state) {
    display->Canvas()->Draw(300, 200, frame.get());
    benchmark::DoNotOptimize(display->Bits());
  }
}
BENCHMARK(BM_TransparentFrame160x200);

}  // namespace

BENCHMARK_MAIN();
