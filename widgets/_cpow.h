// The enlarged view: one picture shown large in the middle of the game screen while a card or
// tile speaks its word. It draws into the display surface only; hiding it restores the board
// from the scene surface and draws the vehicle again.
#pragma once
#include <memory>

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/types.h"

class CLudek;

class CPow : public TImage {
public:
  // The game screen owns exactly one; `vehicle` may be null.
  CPow(TCanvas* display, TCanvas* scene, CLudek* vehicle, TForm* owner);
  ~CPow() override;

  // Shows the named picture centred on the layout: a name with "//" in it is a JPEG file,
  // any other a picture of the library pow. When the picture cannot be had, the error is
  // shown to the user and nothing is shown. `itemRect` is not used.
  void Show(const AnsiString& name, const TRect& itemRect, TWinControl* parent);
  // Takes the picture away: the scene back over it, the vehicle drawn, the owner repainted.
  // Nothing happens while nothing is shown.
  void Hide();

  // Only while the parent is the active form: a left or right button up hides the view.
  void WndProc(TMessage& Message) override;

  bool IsShown() const { return shown; }
  const TRect& ShownRect() const { return shownRect; }

  // Where the picture of w x h lies: centred on the layout (ScreenWidth x ScreenHeight).
  static TRect CentredRect(int w, int h);
  // The enlarged view that the form owns, or null.
  static CPow* ViewOf(const TComponent* form);

private:
  void RestoreBoard();

  std::unique_ptr<TBitmap> picture;
  TCanvas* display;
  TCanvas* scene;
  CLudek* vehicle;
  TRect shownRect;
  TForm* owner;
  bool shown = false;
};
