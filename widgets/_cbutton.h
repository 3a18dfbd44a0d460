// The screens' picture buttons, with their faces from the button library: a push button with
// four faces that follows the mouse itself, and a two-state toggle that only its owner changes.
// Both draw into an off-screen canvas of their form and ask the form to repaint.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/vcl/actions.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/types.h"

class CButton : public TImage {
public:
  // Takes from the button library, in this order, the mask shape + size, and the faces name +
  // "_a" (pointer over it), "_d" (normal), "_c" (pressed), "_na" (disabled) + size, where size
  // is "_s" for the small set and "_b" for the big one. `owner` is also the parent; a click
  // runs `action` when one is given. A name the library lacks fails with code 100, any other
  // failure with code 1, nothing kept.
  CButton(TComponent* owner, TCanvas* canvas, int left, int top, AnsiString name, AnsiString shape,
          TAction* action);
  ~CButton() override;

  // Only while visible: the normal or pressed face, or the disabled face when disabled.
  void Redraw();
  // Only while the parent is the active form: the pointer entering draws the hover face, leaving
  // draws the current face, the left button sets and clears the pressed state.
  void WndProc(TMessage& Message) override;

  bool Pressed() const { return pressed != 0; }

private:
  std::unique_ptr<TBitmap> disabledFace;
  std::unique_ptr<TBitmap> hoverFace;
  std::unique_ptr<TBitmap> normalFace;
  std::unique_ptr<TBitmap> pressedFace;
  std::unique_ptr<TBitmap> mask;
  TCanvas* canvas;
  uint8_t pressed = 0;
};

class CButtonCheck : public TImage {
public:
  // Takes from the button library the faces name + M + E + "_C" (checked) and + "_NC", where M
  // is "_mini" for the small set and "_maxi" for the big one, and E "_A" for a toggle made
  // enabled and "_NA" for one made disabled (for its whole life). Failures as CButton's.
  CButtonCheck(TComponent* owner, TCanvas* canvas, int left, int top, AnsiString name, bool checked,
               bool enabled, TAction* action);
  // The same, drawn through the mask maskName + M.
  CButtonCheck(TComponent* owner, TCanvas* canvas, int left, int top, AnsiString name,
               AnsiString maskName, bool checked, bool enabled, TAction* action);
  ~CButtonCheck() override;

  // Only while visible: the face of the current state, masked when there is a mask.
  void Redraw();
  // Flips the state, redraws, and returns the state it had before.
  bool Toggle();
  void SetChecked(bool value);
  bool Checked() const { return checked != 0; }

  // Messages go on only while the parent is the active form, never the visibility notice.
  void WndProc(TMessage& Message) override;

private:
  void Build(int left, int top, const AnsiString& name, const AnsiString* maskName, bool enabled,
             TAction* action);

  uint8_t checked;
  std::unique_ptr<TBitmap> checkedFace;
  std::unique_ptr<TBitmap> uncheckedFace;
  std::unique_ptr<TBitmap> mask;
  TCanvas* canvas;
};
