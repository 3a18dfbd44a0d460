/*
 * Lets a test play the user by pushing hand-built SDL events and then running the real message
 * loop. Injecting only queues: the program reacts once RunUntil, RunFor or RunPending is called,
 * so a test injects, runs, and then reads pixels or counters. Mouse positions are given in area
 * coordinates and converted to window coordinates before they are queued.
 */
#include "platform/headless/testapi.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/backend/desktop.h"
#include "platform/backend/loop.h"
#include "platform/backend/video.h"
#include "platform/win/clock.h"

namespace platform::test {
namespace {

using backend::Desktop;

// SDL has to be started before the push. Wake is called as well because a headless loop waits
// without SDL and would not notice the event by itself.
void Push(SDL_Event& e) {
  backend::EnsureVideo();
  SDL_PushEvent(&e);
  backend::Wake();
}

void Key(int vk, bool down) {
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = Desktop::Get().WindowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = backend::SdlKeyFromVirtualKey(vk);
  // The scancode is derived from the keycode, so the pair agrees under the current keyboard
  // layout.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  Push(e);
}

void Motion(int x, int y) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = Desktop::Get().WindowId();
  // Real events carry native window coordinates, so the area point is converted to look the same
  // to the loop.
  Desktop::Get().AreaToWindow(x, y, &e.motion.x, &e.motion.y);
  Push(e);
}

void Button(int x, int y, uint8_t button, bool down, uint8_t clicks) {
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = Desktop::Get().WindowId();
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = clicks;
  Desktop::Get().AreaToWindow(x, y, &e.button.x, &e.button.y);
  Push(e);
}

}  // namespace

void SetScreenSize(int width, int height) {
  // The size is stored first, as the geometry reset has to find the new one.
  backend::SetTestScreenSize(width, height);
  Desktop::Get().ResetGeometry();
}

void ClearScreenSize() {
  backend::ClearTestScreenSize();
  Desktop::Get().ResetGeometry();
}

void SetTimeScale(double scale) { platform::SetTimeScale(scale); }
void UseTestClock(bool on) { platform::SetManualClock(on); }

void KeyDown(int vk) { Key(vk, true); }
void KeyUp(int vk) { Key(vk, false); }
void KeyTap(int vk) {
  Key(vk, true);
  Key(vk, false);
}

// Sends one event per UTF-8 character, its length taken from the lead byte: 0xC4 0x85 is one event
// of two bytes. A stray continuation byte goes alone.
void TypeText(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    size_t n = 1;
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    // A sequence cut short at the end of the text must not be read past it.
    n = std::min(n, text.size() - i);
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = Desktop::Get().WindowId();
    // SDL_zero has already supplied the terminating null after the copied bytes.
    std::memcpy(e.text.text, text.data() + i, n);
    Push(e);
    i += n;
  }
}

void ReleaseAllKeys() { backend::ReleaseAllKeys(); }

void MouseMove(int x, int y) { Motion(x, y); }
void LeftDown(int x, int y) { Button(x, y, SDL_BUTTON_LEFT, true, 1); }
void LeftUp(int x, int y) { Button(x, y, SDL_BUTTON_LEFT, false, 1); }
void LeftClick(int x, int y) {
  Motion(x, y);
  Button(x, y, SDL_BUTTON_LEFT, true, 1);
  Button(x, y, SDL_BUTTON_LEFT, false, 1);
}
void DoubleClick(int x, int y) {
  Motion(x, y);
  Button(x, y, SDL_BUTTON_LEFT, true, 1);
  Button(x, y, SDL_BUTTON_LEFT, false, 1);
  // The second press carries a click count of 2, which is how SDL marks a double click.
  Button(x, y, SDL_BUTTON_LEFT, true, 2);
  Button(x, y, SDL_BUTTON_LEFT, false, 2);
}
void RightClick(int x, int y) {
  Motion(x, y);
  Button(x, y, SDL_BUTTON_RIGHT, true, 1);
  Button(x, y, SDL_BUTTON_RIGHT, false, 1);
}

TPoint ToDesktop(const TForm* form, int x, int y) {
  TPoint o = form->ClientOrigin();
  return TPoint{o.x + x, o.y + y};
}

void MouseLeaveWindow() {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = Desktop::Get().WindowId();
  e.window.event = SDL_WINDOWEVENT_LEAVE;
  Push(e);
}

// The deadline is absolute layer time, hence the addition of NowMs(). pred is called once more
// after the loop, so it must bear repeated calls, and a condition that holds right at the deadline
// still counts.
bool RunUntil(const std::function<bool()>& pred, double maxLayerMs) {
  backend::RunLoop(pred, NowMs() + maxLayerMs);
  return pred();
}

void RunFor(double layerMs) {
  backend::RunLoop([] { return false; }, NowMs() + layerMs);
}

void RunPending() {
  // No deadline is needed: with callIdle false the loop returns once nothing is left.
  backend::RunLoop([] { return false; }, backend::kForever, false);
}

TColor FormPixel(TForm* form, int x, int y) { return form->Canvas->Pixel(x, y); }
TColor WindowPixel(int x, int y) { return Desktop::Get().WindowPixel(x, y); }
int WindowWidth() { return Desktop::Get().AreaWidth(); }
int WindowHeight() { return Desktop::Get().AreaHeight(); }
bool WindowIsFullScreen() { return Desktop::Get().FullScreen(); }
double WindowScale() { return Desktop::Get().Scale(); }
int PresentCount() { return Desktop::Get().PresentCount(); }

int64_t HandledMessageCount() { return backend::HandledCount(); }
int64_t IdleCallCount() { return backend::IdleCount(); }

void ResetApplication() {
  // Cleared first, since the handler may refer to forms that DestroyComponents deletes.
  Application->OnIdle = nullptr;
  Application->DestroyComponents();
  Application->MainForm = nullptr;
  Application->Title = "";
  // Otherwise the flag left by one test's termination would carry over to the next.
  Application->terminated_ = false;
  backend::ResetInput();
  Desktop::Get().ResetForTests();
}

}  // namespace platform::test
