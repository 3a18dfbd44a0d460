// One repaint of a full 1024x768 game-like form (display picture copied to the form, then
// composed into the window and presented): with nothing changed, with one small change, with
// every row changed; and the processor time of an idle loop.
//
// Headless by default (SDL's dummy driver); run under xvfb-run with SDL_VIDEODRIVER unset to
// include the X server's part of the present.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>

#include "platform/headless/testapi.h"
#include "platform/vcl.h"
#include "platform/win.h"

namespace {

double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

struct GameLikeForm {
  TForm* form;
  std::unique_ptr<TBitmap> display;
  GameLikeForm() : display(std::make_unique<TBitmap>()) {
    platform::test::SetScreenSize(1024, 768);
    form = new TForm(Application);
    form->BorderStyle = bsNone;
    form->WindowState = wsMaximized;
    display->SetSize(1024, 768);
    for (int y = 0; y < 768; ++y) {
      uint8_t* row = display->ScanLine(y);
      for (int x = 0; x < 1024 * 3; ++x) row[x] = uint8_t(x + y);
    }
    TWndMethod old = form->WindowProc;
    form->WindowProc = [old](TMessage& m) {  // the game's hook: no background erasing
      if (m.Msg != WM_ERASEBKGND) old(m);
    };
    form->OnPaint = [this](TObject*) {
      TRect r = Rect(0, 0, 1024, 768);
      form->Canvas->CopyRect(r, display->Canvas(), r);
    };
    Application->MainForm = form;
    form->Show();
    form->Repaint();
  }
  ~GameLikeForm() { platform::test::ResetApplication(); }
};

void BM_RepaintFullScreen(benchmark::State& state) {
  GameLikeForm g;
  for (auto _ : state) g.form->Repaint();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RepaintFullScreen)->Unit(benchmark::kMicrosecond);

// A 40x40 square of the display picture changed before each repaint.
void BM_RepaintSmallChange(benchmark::State& state) {
  GameLikeForm g;
  TCanvas* c = g.display->Canvas();
  int i = 0;
  for (auto _ : state) {
    c->Brush->Color = (i & 1) ? clRed : clBlue;
    int x = (i * 37) % 984, y = (i * 53) % 728;
    c->FillRect(Rect(x, y, x + 40, y + 40));
    ++i;
    g.form->Repaint();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RepaintSmallChange)->Unit(benchmark::kMicrosecond);

// Every row of the display picture written before each repaint (a full copy and composition).
void BM_RepaintAllRowsChanged(benchmark::State& state) {
  GameLikeForm g;
  for (auto _ : state) {
    for (int y = 0; y < 768; ++y) g.display->ScanLine(y)[y] ^= 1;
    g.form->Repaint();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RepaintAllRowsChanged)->Unit(benchmark::kMicrosecond);

// The same repaint with a message screen over the game screen.
void BM_RepaintUnderAModalForm(benchmark::State& state) {
  GameLikeForm g;
  TForm* box = new TForm(Application);
  box->BorderStyle = bsNone;
  box->Width = 440;
  box->Height = 280;
  box->Position = poScreenCenter;
  SetWindowRgn(box->Handle, CreateRoundRectRgn(0, 0, 440, 280, 12, 12), true);
  box->OnActivate = [&](TObject*) {
    box->Repaint();
    for (auto _ : state) g.form->Repaint();
    box->Close();
  };
  box->ShowModal();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RepaintUnderAModalForm)->Unit(benchmark::kMicrosecond);

// An idle program: the idle handler leaves Done true, one timer a second. Reports the
// processor time used per second of waiting.
void BM_IdleLoopProcessorTime(benchmark::State& state) {
  GameLikeForm g;
  int idle = 0;
  Application->OnIdle = [&](TObject*, bool& done) {
    ++idle;
    done = true;
  };
  auto* timer = new TTimer(g.form);
  timer->Interval = 1000;
  timer->OnTimer = [](TObject*) {};
  platform::test::RunFor(300);  // the window's first events
  idle = 0;
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    double c0 = CpuMs(), t0 = platform::NowMs();
    platform::test::RunFor(3000);
    cpu += CpuMs() - c0;
    wall += platform::NowMs() - t0;
  }
  state.counters["cpu_ms_per_s"] = cpu / (wall / 1000.0);
  state.counters["idle_calls_per_s"] = idle / (wall / 1000.0);
}
BENCHMARK(BM_IdleLoopProcessorTime)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
