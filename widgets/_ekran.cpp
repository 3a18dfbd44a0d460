#include "_ekran.h"

#include "_losowanie.h"
#include "platform/win/paths.h"
#include "platform/win/sound.h"

int16_t ScreenMode = 0;
int32_t ScreenWidth = 0;
int32_t ScreenHeight = 0;
float ScreenScale = 0.0f;
int32_t ScaledStep = 0;
TRect ScreenRect = Rect(0, 0, 0, 0);

namespace {

std::function<void()>& GameScreenRepaint() {
  static std::function<void()> repaint;
  return repaint;
}
}  // namespace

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
