// A picture of any shape from a picture file and its mask file (the task symbol of the
// exercises), drawn masked into the game screen's display and scene surfaces.
#pragma once
#include <memory>

#include "platform/vcl/controls.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/types.h"

class CGraf : public TImage {
public:
  // `owner` is also the parent. The background surface is accepted and not used.
  CGraf(TCanvas* display, TCanvas* background, TCanvas* scene, TWinControl* owner);
  ~CGraf() override;

  // Loads directory + name + "_s.xbi" (small set) or "_b.xbi" and its mask directory + "m" +
  // name + the same ending; the control takes the picture's size. When either file cannot be
  // read, both pictures are let go and the call fails with code 1.
  void Load(const AnsiString& directory, const AnsiString& name);
  // Puts the control at (left, top); returns its rectangle there.
  TRect SetPosition(int left, int top);
  // Only while visible and loaded: the masked draw at (Left, Top) into the display, then into
  // the scene. The caller repaints.
  void Draw();

  // Messages go on only while the parent is the active form, never the visibility notice.
  void WndProc(TMessage& Message) override;

  TBitmap* Picture() const { return picture.get(); }
  TBitmap* Mask() const { return mask.get(); }
  const TRect& ScreenRect() const { return screenRect; }
  const TRect& SourceRect() const { return sourceRect; }

private:
  std::unique_ptr<TBitmap> picture;
  std::unique_ptr<TBitmap> mask;
  TCanvas* display;
  [[maybe_unused]] TCanvas* background;  // accepted, not used
  TCanvas* scene;
  TRect screenRect;
  TRect sourceRect;
};
