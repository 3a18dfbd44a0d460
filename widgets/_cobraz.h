// What the word card and the symbol tile have in common: a picture control on the game board
// that copies its picture into the display and scene surfaces, carries a coloured frame, moves,
// erases itself, fades in and shows itself enlarged on a right click. Each class that derives
// from it (CKarta, CLitCyf) has a frame set and a live count of its own.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "_cblad.h"
#include "_cwatek.h"
#include "_kontrolki.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/types.h"
#include "platform/win/clock.h"
#include "picturelibs/kamdel.h"

// Frame states of cards and tiles.
enum : int16_t { FrameNone = 0, FrameRed = 1, FrameGreen = 2, FrameYellow = 3, FrameBlue = 4 };

template <class Derived>
class CObraz : public TImage {
public:
  // Red, green, yellow, blue: shared by every object of the derived class; each transparent
  // with white. Empty until loaded; once loaded they stay for the whole run.
  static inline std::array<std::unique_ptr<TBitmap>, 4> Frames{};
  // 1 while none lives; +1 for each one built, -1 for each one destroyed.
  static inline int32_t LiveCount = 1;

  // Loads the frames of the mode that are not loaded yet: mode 0 or 2 red then green, mode 1
  // or 2 yellow then blue. A frame that the picture library does not deliver stays empty and
  // the call fails with code 1 (a later call tries it again).
  static void LoadFrames(int16_t mode);

  // Where a frame of frameW x frameH lies around `screen`: centred on it, each side moved out
  // by half the difference of the sizes (truncated toward zero).
  static TRect FrameRectFor(const TRect& screen, int frameW, int frameH) {
    int dw = (frameW - screen.Width()) / 2;
    int dh = (frameH - screen.Height()) / 2;
    return Rect(screen.Left - dw, screen.Top - dh, screen.Right + dw, screen.Bottom + dh);
  }

  // Only while visible: the picture into the display and the scene, then its frame if any.
  void Draw() {
    if (!Visible) return;
    CopyPicture();
    if (frameState != FrameNone) ShowFrame(frameState);
  }
  // The background over the picture's rectangle, into the display and the scene. The frame's
  // ring outside that rectangle stays.
  void Erase() {
    Copy(display, screenRect, background, screenRect);
    Copy(scene, screenRect, background, screenRect);
  }
  // Draws the frame of `state` (1 to 4) when it is loaded and keeps the state; any other
  // state, or a frame not loaded, draws nothing and keeps the old state.
  void ShowFrame(int16_t state) {
    UpdateFrameRect();
    if (state < FrameRed || state > FrameBlue) return;
    TBitmap* frame = Frames[state - 1].get();
    if (!frame) return;
    frameState = state;
    if (display) display->Draw(frameRect.Left, frameRect.Top, frame);
    if (scene) scene->Draw(frameRect.Left, frameRect.Top, frame);
  }
  // Only for an active, framed, visible object: takes the frame away.
  void HideFrame() {
    if (!active || frameState == FrameNone || !Visible) return;
    frameState = FrameNone;
    Copy(scene, frameRect, background, frameRect);
    Copy(display, frameRect, background, frameRect);
    CopyPicture();
  }
  // Puts the object at (x, y) without drawing; returns its new rectangle.
  TRect MoveTo(int x, int y) {
    Left = x;
    Top = y;
    screenRect = Rect(x, y, x + Width, y + Height);
    UpdateFrameRect();
    return screenRect;
  }
  // Makes the object visible and starts the worker that blends its picture into the display.
  // The caller owns the worker: it stops and deletes it.
  CWatek* StartFadeIn() {
    Visible = true;
    return new CWatek(false, display, picture->Canvas(), sourceRect, screenRect, scene);
  }

  // Only while the parent is the active form: a left button up waits 1 ms, a right button up
  // shows the object enlarged; every message but the visibility notice goes on.
  void WndProc(TMessage& Message) override {
    if (!ParentIsActiveForm(this)) return;
    if (Message.Msg == WM_LBUTTONUP) {
      Sleep(1);
    } else if (Message.Msg == WM_RBUTTONUP) {
      static_cast<Derived*>(this)->Enlarge();
      if (Derived::kWaitAfterEnlarge) Sleep(1);
    }
    if (Message.Msg != CM_VISIBLECHANGED) TImage::WndProc(Message);
  }

  TBitmap* Picture() const { return picture.get(); }

  bool active;                   // takeable; only then may HideFrame take the frame away
  int16_t frameState = FrameNone;
  TRect screenRect;              // on the board
  TRect sourceRect;              // {0, 0, width, height}
  TRect frameRect;               // where the frame lies
  TRect frameSourceRect;         // {0, 0, frame width, frame height}

protected:
  CObraz(TWinControl* owner, TCanvas* display, TCanvas* background, TCanvas* scene, bool active)
      : TImage(owner), active(active), display(display), background(background), scene(scene) {}
  ~CObraz() override {
    if (counted) --LiveCount;
  }

  // Loads every frame when none of its kind lives, then counts this one as live (also when
  // the constructor fails later: the destructor takes it off again).
  void CountLive() {
    if (LiveCount == 1) LoadFrames(2);
    ++LiveCount;
    counted = true;
  }
  // Left, Top and the rectangles for the picture's size at (x, y).
  void PlaceAt(int x, int y) {
    Left = x;
    Top = y;
    screenRect = Rect(x, y, x + picture->Width(), y + picture->Height());
    sourceRect = Rect(0, 0, picture->Width(), picture->Height());
    UpdateFrameRect();
  }

  std::unique_ptr<TBitmap> picture;
  TCanvas* display;
  TCanvas* background;
  TCanvas* scene;

private:
  static void Copy(TCanvas* to, const TRect& toRect, TCanvas* from, const TRect& fromRect) {
    if (to && from) to->CopyRect(toRect, from, fromRect);
  }
  void CopyPicture() {
    if (!picture) return;
    Copy(display, screenRect, picture->Canvas(), sourceRect);
    Copy(scene, screenRect, picture->Canvas(), sourceRect);
  }
  // From the first loaded frame in the order green, yellow, red, blue; with none loaded the
  // frame lies on the object's own rectangle.
  void UpdateFrameRect() {
    for (int i : {1, 2, 0, 3}) {
      if (TBitmap* f = Frames[i].get()) {
        frameRect = FrameRectFor(screenRect, f->Width(), f->Height());
        frameSourceRect = Rect(0, 0, f->Width(), f->Height());
        return;
      }
    }
    frameRect = screenRect;
    frameSourceRect = Rect(0, 0, screenRect.Width(), screenRect.Height());
  }

  bool counted = false;
};

template <class Derived>
void CObraz<Derived>::LoadFrames(int16_t mode) {
  static const char* const kNames[4] = {"ramka_red", "ramka_green", "ramka_yellow", "ramka_blue"};
  auto load = [](int i) {
    if (Frames[i]) return;
    auto frame = std::make_unique<TBitmap>();
    frame->Transparent = true;
    frame->TransparentColor = clWhite;
    const AnsiString name = AnsiString(kNames[i]) + PictureSuffix();
    try {
      if (!OtworzBMP(name, frame.get())) throw EFOpenError("No picture \"" + name + "\" in the library");
    } catch (...) {
      LogFailureCause("frame");
      throw CBlad(1, kMissingDataText);
    }
    Frames[i] = std::move(frame);
  };
  if (mode == 0 || mode == 2) {
    load(0);
    load(1);
  }
  if (mode == 1 || mode == 2) {
    load(2);
    load(3);
  }
}
