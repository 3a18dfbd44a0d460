/*
 * Measures the screen, derives the layout size, scale and picture suffixes from it, and also plays
 * sounds and relays repaints. DetectScreenMode has to run before the suffix functions, because the
 * initial mode 0 gives them empty strings. A game screen hands in its repaint callback, which
 * widgets trigger without knowing the screen's type.
 */
#include "_ekran.h"

#include "_losowanie.h"
#include "platform/win/input.h"
#include "platform/win/paths.h"
#include "platform/win/sound.h"

int16_t ScreenMode = 0;
int32_t ScreenWidth = 0;
int32_t ScreenHeight = 0;
float ScreenScale = 0.0f;
int32_t ScaledStep = 0;
TRect ScreenRect = Rect(0, 0, 0, 0);

namespace {
constexpr int32_t kSmallPixels = 800 * 600;
constexpr int32_t kBigPixels = 1024 * 768;

std::function<void()>& GameScreenRepaint() {
  static std::function<void()> repaint;
  return repaint;
}
}  // namespace

int16_t DetectScreenMode() {
  int32_t w = GetSystemMetrics(SM_CXSCREEN);
  int32_t h = GetSystemMetrics(SM_CYSCREEN);
  ScreenWidth = w;
  ScreenHeight = h;
  ScreenScale = static_cast<float>(w * 0.0009765625);
  if (ScreenScale > 1.0f) ScreenScale = 1.0f;
  ScreenRect = Rect(0, 0, w, h);

  // Only the pixel count decides, not the shape: 1280 x 600 is 768000, between 480000 and 786432,
  // and gets mode -1.
  int32_t pixels = w * h;
  int16_t mode;
  if (pixels < kSmallPixels) {
    mode = 0;
  } else if (pixels == kSmallPixels) {
    mode = 1;
  } else if (pixels == kBigPixels) {
    mode = 2;
  } else if (pixels > kBigPixels) {
    mode = 3;
    ScreenWidth = 1024;
    ScreenHeight = 768;
  } else {
    // Between the two sets: laid out like an 800x600 screen, in a window.
    mode = -1;
    ScreenWidth = 800;
    ScreenHeight = 600;
    ScreenScale = 0.78125f;
  }
  // The fraction is cut off: 3 * 0.78125 = 2.34 gives 2 pixels, full scale gives 3.
  ScaledStep = static_cast<int32_t>(3.0 * ScreenScale);
  ScreenMode = mode;
  return mode;
}

bool SmallPictureSet() { return ScreenMode == 1 || ScreenMode == -1; }

AnsiString SizeSuffix() {
  if (SmallPictureSet()) return "_s";
  if (ScreenMode == 2 || ScreenMode == 3) return "_b";
  return "";
}

AnsiString LibrarySizeSuffix() {
  if (SmallPictureSet()) return "_mini";
  if (ScreenMode == 2 || ScreenMode == 3) return "_maxi";
  return "";
}

bool PlayReactionSound(bool good) {
  int n = 0;
  while (n == 0) n = random(16);
  AnsiString path = AnsiString(good ? "Data\\Res\\Snd\\g" : "Data\\Res\\Snd\\b") + IntToStr(n) + ".snd";
  if (!FileExists(path)) return false;
  // SND_NOSTOP lets a playing sound go on; this one is then not heard, yet the result is still
  // true.
  PlaySoundA(path.c_str(), nullptr, SND_ASYNC | SND_NOSTOP);
  return true;
}

bool PlaySoundFile(const AnsiString& path) {
  AnsiString file = path + ".snd";
  if (!FileExists(file)) return false;
  PlaySoundA(file.c_str(), nullptr, SND_ASYNC | SND_NOSTOP);
  return true;
}

void SetGameScreen(std::function<void()> repaint) { GameScreenRepaint() = std::move(repaint); }

void ClearGameScreen() { GameScreenRepaint() = nullptr; }

bool GameScreenExists() { return static_cast<bool>(GameScreenRepaint()); }

void RepaintGameScreen() {
  if (auto& repaint = GameScreenRepaint()) repaint();
}
