// A game board for the widget tests: a full-screen main form at 1024x768 that shows its display
// surface, with the three surfaces filled in colours of their own, the screen mode and layout
// set, and a count of the game screen's repaints. Optionally a scratch working directory for
// picture files written by the test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "_ekran.h"
#include "platform/headless/records.h"
#include "platform/headless/testapi.h"
#include "platform/vcl.h"
#include "platform/win.h"

namespace pt = platform::test;

namespace board {

constexpr TColor kBackground = 0x00336699;
constexpr TColor kScene = 0x00224488;
constexpr TColor kDisplay = 0x00112244;

inline std::unique_ptr<TBitmap> Filled(int w, int h, TColor c) {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(w, h);
  b->Canvas()->Brush->Color = c;
  b->Canvas()->FillRect(Rect(0, 0, w, h));
  return b;
}

// Writes a BMP (.xbi) or JPEG (.xji) picture of w x h, pixel(x, y) giving its colours.
inline void WritePicture(const std::string& file, int w, int h, const std::function<TColor(int, int)>& pixel) {
  TBitmap b;
  b.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Canvas()->SetPixel(x, y, pixel(x, y));
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  if (file.ends_with(".xji")) {
    TJPEGImage j;
    j.Assign(&b);
    j.CompressionQuality = 100;
    j.SaveToFile(file);
  } else {
    b.SaveToFile(file);
  }
}
inline void WritePicture(const std::string& file, int w, int h, TColor c) {
  WritePicture(file, w, h, [c](int, int) { return c; });
}

// Whether two colours differ by at most `tolerance` in every channel (for JPEG pictures).
inline bool Near(TColor a, TColor b, int tolerance = 12) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
  return true;
}

// The working directory is a fresh folder for the object's lifetime.
class ScratchDir {
public:
  ScratchDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brisko-cards-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(dir_, ec);
  }

private:
  std::filesystem::path previous_, dir_;
};

class Board : public ::testing::Test {
protected:
  void SetUp() override {
    pt::SetTimeScale(1.0);
    pt::SetScreenSize(1024, 768);
    pt::ResetApplication();
    pt::ClearMessageBoxes();
    pt::ClearRecords();
    SetMode(2);
    display = Filled(1024, 768, kDisplay);
    background = Filled(1024, 768, kBackground);
    scene = Filled(1024, 768, kScene);
    form = new TForm(Application);
    form->BorderStyle = bsNone;
    form->SetBounds(0, 0, 1024, 768);
    form->OnPaint = [this](TObject*) {
      ++paints;
      if (onPaint) onPaint();
      form->Canvas->CopyRect(Rect(0, 0, 1024, 768), display->Canvas(), Rect(0, 0, 1024, 768));
    };
    Application->MainForm = form;
    form->Show();
    pt::RunPending();
    paints = 0;
    SetGameScreen([this] { ++repaints; });
  }
  void TearDown() override {
    ClearGameScreen();
    pt::StopSound();
    pt::ResetApplication();
    pt::SetTimeScale(1.0);
    SetMode(0);
  }

  static void SetMode(int mode) {
    ScreenMode = int16_t(mode);
    ScreenWidth = mode == 1 ? 800 : mode == 0 ? 0 : 1024;
    ScreenHeight = mode == 1 ? 600 : mode == 0 ? 0 : 768;
    ScreenScale = mode == 1 ? 0.78125f : mode == 0 ? 0.0f : 1.0f;
  }

  TColor Display(int x, int y) const { return display->Canvas()->Pixel(x, y); }
  TColor Scene(int x, int y) const { return scene->Canvas()->Pixel(x, y); }

  // Runs `body` from the message loop while a small modal form is the active form, then
  // closes that form.
  void WhileModal(const std::function<void()>& body) {
    auto* modal = new TForm(Application);
    modal->BorderStyle = bsNone;
    modal->SetBounds(900, 700, 100, 60);
    auto* timer = new TTimer(modal);
    timer->Interval = 10;
    timer->OnTimer = [&, modal, timer](TObject*) {
      timer->Enabled = false;
      activeDuringBody = Screen->ActiveForm;
      body();
      modal->Close();
    };
    modal->ShowModal();
    delete modal;
    pt::RunPending();
  }

  std::unique_ptr<TBitmap> display, background, scene;
  TForm* form = nullptr;
  TForm* activeDuringBody = nullptr;
  std::function<void()> onPaint;  // called at each paint of the board's form
  int paints = 0;
  int repaints = 0;
};

}  // namespace board
