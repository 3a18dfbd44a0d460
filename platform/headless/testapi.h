// Test hooks of the layer: the screen size, injected input, running the loop, reading pixels,
// the time scale and the records of message boxes. Input goes through the same queue and the
// same code as real input; nothing of the program is replaced.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/forms.h"
#include "platform/vcl/types.h"

namespace platform::test {

// The screen size GetSystemMetrics reports and the window follows. Call before anything reads
// it; calling it again later rebuilds the native window for the new size.
void SetScreenSize(int width, int height);
void ClearScreenSize();  // back to the desktop's size

// The layer clock's speed (1.0 = real time); see platform/win/clock.h.
void SetTimeScale(double scale);
// The test clock of platform/win/clock.h on or off: periods measured in layer time come out
// exact, whatever the machine's load.
void UseTestClock(bool on);

// ---- keyboard (virtual-key codes of platform/win/input.h) ----
void KeyDown(int vk);
void KeyUp(int vk);
void KeyTap(int vk);  // down and up
// Typed text (UTF-8): reaches OnKeyPress of the active form, one character at a time.
void TypeText(const std::string& text);
// Every held key let go (without key-up messages).
void ReleaseAllKeys();

// ---- mouse, in the desktop area's coordinates ----
void MouseMove(int x, int y);
void LeftDown(int x, int y);
void LeftUp(int x, int y);
void LeftClick(int x, int y);    // move, down, up
void DoubleClick(int x, int y);  // move, down, up, down, up within the double-click time
void RightClick(int x, int y);   // move, right down, right up
// The same at a point of a form's client area.
TPoint ToDesktop(const TForm* form, int x, int y);
// The pointer leaves the window.
void MouseLeaveWindow();

// ---- the loop ----
// Runs the message loop (as Run does: messages, timers, synchronised calls, idle handler) until
// pred() holds or maxLayerMs of layer time have passed. True when pred() held.
bool RunUntil(const std::function<bool()>& pred, double maxLayerMs = 10000);
// Runs the message loop for layerMs of layer time.
void RunFor(double layerMs);
// Handles what is queued now (messages, due timers, synchronised calls, paints) without
// calling the idle handler and without waiting.
void RunPending();

// ---- pixels: colours 0x00BBGGRR ----
TColor FormPixel(TForm* form, int x, int y);  // the form's own picture, client coordinates
TColor WindowPixel(int x, int y);             // what the window shows, desktop-area coordinates
int WindowWidth();                            // the desktop area
int WindowHeight();
bool WindowIsFullScreen();
double WindowScale();  // native window pixels per area pixel (1 unless the desktop is smaller)
int PresentCount();    // how many times the window was updated

// ---- records ----
struct MessageBoxRecord {
  std::string text;
  std::string caption;
  unsigned flags = 0;
};
std::vector<MessageBoxRecord> MessageBoxes();
void ClearMessageBoxes();
// How many messages (input, timers, synchronised calls, activations, paints) the loop handled.
int64_t HandledMessageCount();
// How many times the idle handler was called.
int64_t IdleCallCount();

// Deletes every form and component the application owns, clears MainForm, OnIdle, Title,
// the terminated flag, held keys, capture, hover and queued input: a clean start for the next
// test. Forms made with `new` and no owner are the test's own to delete.
void ResetApplication();

}  // namespace platform::test
