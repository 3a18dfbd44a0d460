/*
 * Records each box first, then shows it through SDL unless video is headless, and writes it to
 * stderr when nothing was shown. The record list is shared with the test functions under one
 * mutex, which is free again while the box is open.
 */
#include "platform/win/msgbox.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/backend/video.h"
#include "platform/headless/testapi.h"

namespace {

struct Records {
  std::mutex mutex;
  std::vector<platform::test::MessageBoxRecord> boxes;
};

Records& R() {
  static Records r;
  return r;
}

}  // namespace

namespace platform {

int StandardMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  {
    std::lock_guard<std::mutex> lock(R().mutex);
    R().boxes.push_back({text, caption, flags});
  }
  bool shown = false;
  if (!backend::HeadlessVideo()) {
    // Icon bits 0x30 give a warning; 0x20, 0x40 or none give information.
    unsigned icon = flags & 0x70;
    Uint32 kind = icon == MB_ICONERROR ? SDL_MESSAGEBOX_ERROR
                  : icon == MB_ICONWARNING ? SDL_MESSAGEBOX_WARNING
                                           : SDL_MESSAGEBOX_INFORMATION;
    SDL_Window* parent = SDL_GetKeyboardFocus();
    shown = SDL_ShowSimpleMessageBox(kind, caption.c_str(), text.c_str(), parent) == 0;
  }
  if (!shown) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
  }
  return IDOK;
}

namespace test {

std::vector<MessageBoxRecord> MessageBoxes() {
  std::lock_guard<std::mutex> lock(R().mutex);
  // The copy is made before the lock is released, so the caller's list stays unaffected by later
  // boxes.
  return R().boxes;
}

void ClearMessageBoxes() {
  std::lock_guard<std::mutex> lock(R().mutex);
  R().boxes.clear();
}

}  // namespace test
}  // namespace platform
