// Screen mode, layout scale and size suffixes, measured once at start; the reaction and
// instruction sounds; and the running game screen that widgets repaint.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/vcl/types.h"

// Written only by DetectScreenMode.
extern int16_t ScreenMode;    // 0 too small, 1 small set, 2 big set, 3 bigger screen, -1 in between
extern int32_t ScreenWidth;   // layout width: 1024 in mode 3, 800 in mode -1
extern int32_t ScreenHeight;  // layout height: 768 in mode 3, 600 in mode -1
extern float ScreenScale;     // every 1024x768 layout coordinate is multiplied by it
extern int32_t ScaledStep;    // one step of the vehicle in pixels
extern TRect ScreenRect;      // {0, 0, real width, real height}

// Measures the primary screen, sets the globals above and returns the mode.
int16_t DetectScreenMode();

// Mode 1 and mode -1 (laid out as 800x600) take the small picture set.
bool SmallPictureSet();
// "_s" for the small set, "_b" for the big one (modes 2 and 3), "" for mode 0.
AnsiString SizeSuffix();
// "_mini" / "_maxi" / "" likewise, for the check buttons and captions of the button library.
AnsiString LibrarySizeSuffix();

// Plays a random praise (good) or failure sound without waiting; false when its file is missing.
bool PlayReactionSound(bool good);
// Plays path + ".snd" without waiting; false when the file is missing.
bool PlaySoundFile(const AnsiString& path);

// The running game screen registers how it repaints itself when it is built and clears it when
// it goes; widgets repaint it through RepaintGameScreen, which does nothing while there is none.
void SetGameScreen(std::function<void()> repaint);
void ClearGameScreen();
bool GameScreenExists();
void RepaintGameScreen();
