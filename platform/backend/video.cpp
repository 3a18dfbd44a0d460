/*
 * Starts SDL's video once per process and keeps the outcome in one shared state. EnsureVideo,
 * HeadlessVideo and WakeEventType each trigger the start on first use, so callers need no set-up
 * order. A size set by a test bypasses SDL altogether.
 */
#include "platform/backend/video.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace platform::backend {
namespace {

struct VideoState {
  std::once_flag once;
  bool video = false;
  bool headless = true;
  uint32_t wakeType = 0;
  int testW = 0, testH = 0;
  bool testSize = false;
};

VideoState& State() {
  static VideoState s;
  return s;
}

// The hints come before SDL_InitSubSystem because the video start reads some of them.
void Start() {
  VideoState& s = State();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The window surface is the system's own framebuffer (shared memory on X11), not a texture
  // of a GL renderer: no vsync wait and no GL threads for one copy.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    s.video = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    s.headless = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
  } else {
    std::fprintf(stderr, "brisko: no display (%s)\n", SDL_GetError());
    // The event queue is still wanted without a display, for the wake event registered below and
    // for injected input.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    s.video = false;
    s.headless = true;
  }
  s.wakeType = SDL_RegisterEvents(1);
}

}  // namespace

bool EnsureVideo() {
  std::call_once(State().once, Start);
  return State().video;
}

bool HeadlessVideo() {
  EnsureVideo();
  return State().headless;
}

void ScreenSize(int* w, int* h) {
  // The test size is answered before EnsureVideo, so asking for it does not start SDL.
  VideoState& s = State();
  if (s.testSize) {
    *w = s.testW;
    *h = s.testH;
    return;
  }
  *w = *h = 0;
  // A failed start or mode query leaves 0 x 0.
  if (!EnsureVideo()) return;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    *w = mode.w;
    *h = mode.h;
  }
}

void SetTestScreenSize(int w, int h) {
  State().testW = w;
  State().testH = h;
  State().testSize = true;
}

void ClearTestScreenSize() { State().testSize = false; }

uint32_t WakeEventType() {
  EnsureVideo();
  return State().wakeType;
}

}  // namespace platform::backend
