// The desktop of the layer: the native window, the forms on it in z-order, the compositor,
// activation, and the routing of mouse and key input to the active form.
// Main thread only. One file a part: desktop.cpp (window and geometry), desktop_forms.cpp,
// desktop_compose.cpp, desktop_pixels.cpp, desktop_modal.cpp, desktop_input.cpp.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vcl/forms.h"

union SDL_Event;

namespace platform::backend {

struct Region;

class Desktop {
public:
  static Desktop& Get();

  // ---- geometry ----
  // The area the forms live in (the window's logical size) and how it is shown.
  int AreaWidth();
  int AreaHeight();
  bool FullScreen();
  double Scale();
  static constexpr int kCaptionHeight = 24;
  // Forget the window and the geometry (the screen size changed).
  void ResetGeometry();

  // ---- forms ----
  void AddForm(TForm* f);
  void RemoveForm(TForm* f);
  bool IsLive(const TForm* f) const;
  TForm* FromHandle(HWND h) const;
  void FormShown(TForm* f);   // after it became visible (before OnShow)
  void FormHidden(TForm* f);
  void BringToFront(TForm* f);
  void Invalidate(TForm* f);
  // Erase, paint through WindowProc, compose and present, nothing else. When the window showed
  // every form as it was and only this form's picture changed, only the rows written are composed.
  void PaintNow(TForm* f);
  // One pending paint; false when none.
  bool PaintOnePending();
  // Paints or activations waiting.
  bool HasPending() const;
  void SetRegion(TForm* f, std::unique_ptr<Region> r);
  // Position of a form at its first showing.
  void PlaceForm(TForm* f);

  // ---- modal loops and activation ----
  int RunModal(TForm* f);
  bool InModal(const TForm* f) const;
  // Recomputes the active form. sync: a newly active form gets OnActivate now; else later.
  void Retarget(bool sync);
  // One deferred activation; false when none.
  bool DeliverOneActivation();

  // ---- controls ----
  void ControlCreated(TControl* c);
  void ControlDestroyed(TControl* c);
  bool IsLiveControl(const TControl* c) const;

  // ---- input from the loop ----
  // True when the event was a message (input, a change of the window); false for noise.
  bool HandleSdlEvent(const SDL_Event& e);
  void KeyEvent(int vk, bool down, bool repeat);
  void MouseIdle();  // re-checks the control under the pointer
  void CancelMouse();  // forget capture (a modal loop starts)

  // ---- pixels ----
  TColor WindowPixel(int x, int y);
  int PresentCount() const { return presents_; }
  // Native window coordinates of an area point (for injected input).
  void AreaToWindow(int x, int y, int* wx, int* wy);
  uint32_t WindowId();

  // ---- tests ----
  void ResetForTests();

  struct Impl;

private:
  Desktop();
  std::unique_ptr<Impl> impl_;
  int presents_ = 0;
};

// Forms' pictures into the window.
struct Region {
  int x1, y1, x2, y2, w, h;
  // Span of row y (window coordinates relative to the form's outer origin): [left, right).
  bool Span(int y, int* left, int* right) const;
  bool Contains(int x, int y) const;
};

// Translation between SDL keys and virtual-key codes.
int VirtualKeyFromSdl(int sdlKeycode);
int SdlKeyFromVirtualKey(int vk);

// Guarded call of a handler: exceptions go to Application->HandleException.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (...) {
    Application->HandleException(Application);
  }
}

}  // namespace platform::backend
