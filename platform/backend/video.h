// SDL video start-up and the screen size.
#pragma once
#include <cstdint>

namespace platform::backend {

// Starts SDL's video (or, without any display, only its event queue). True when video runs.
bool EnsureVideo();
// No display a person can see: the dummy or offscreen driver, or no video at all. The loop then
// waits without SDL and message boxes go to stderr.
bool HeadlessVideo();
// The screen: the size a test set, else the desktop's (0 x 0 without video).
void ScreenSize(int* w, int* h);
void SetTestScreenSize(int w, int h);
void ClearTestScreenSize();
// The SDL event type the layer pushes only to wake a waiting loop.
uint32_t WakeEventType();

}  // namespace platform::backend
