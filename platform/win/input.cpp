/*
 * Answers both calls from the backend's state; a held key gives a negative short, an unknown
 * metric index 0.
 */
#include "platform/win/input.h"

#include "platform/backend/loop.h"
#include "platform/backend/video.h"

short GetKeyState(int VirtKey) { return platform::backend::KeyHeld(VirtKey) ? short(0xFF80) : short(0); }

int GetSystemMetrics(int Index) {
  int w, h;
  platform::backend::ScreenSize(&w, &h);
  if (Index == SM_CXSCREEN) return w;
  if (Index == SM_CYSCREEN) return h;
  return 0;
}
