/*
 * Builds two picture controls from library bitmaps and paints them into a canvas the caller
 * supplies. Construction loads the bitmaps, sizes the control from one face and ends with a first
 * Redraw, which picks the face from the stored state. CButton changes its pressed state in WndProc
 * and then has the parent form repainted. CButtonCheck changes through Toggle and SetChecked,
 * which redraw into the canvas without calling RepaintParentForm.
 */
#include "_cbutton.h"

#include "_cblad.h"
#include "_ekran.h"
#include "_kontrolki.h"
#include "_rysowanie.h"
#include "buttons/butt.h"
#include "platform/win/clock.h"

namespace {

// Fills `bitmap` from the button library; a name it lacks is code 100.
void FromLibrary(const AnsiString& name, TBitmap* bitmap) {
  if (!BOtworzBMP(name, bitmap)) throw CBlad(100, kNoLibraryBitmapText);
}

// A click runs the action's handler as it is at the time of the click.
void RunOnClick(TControl* control, TAction* action) {
  if (!action) return;
  // The lambda holds a bare pointer, so the action must live as long as the button can be clicked.
  // An action without a handler makes the click do nothing.
  control->OnClick = [action](TObject* sender) {
    if (action->OnExecute) action->OnExecute(sender);
  };
}

}  // namespace

CButton::CButton(TComponent* owner, TCanvas* canvas, int left, int top, AnsiString name, AnsiString shape,
                 TAction* action)
    : TImage(owner), canvas(canvas) {
  try {
    Parent = dynamic_cast<TWinControl*>(owner);
    Top = top;
    Left = left;
    Visible = true;
    Enabled = true;
    AnsiString size = SizeSuffix();
    mask = std::make_unique<TBitmap>();
    hoverFace = std::make_unique<TBitmap>();
    normalFace = std::make_unique<TBitmap>();
    pressedFace = std::make_unique<TBitmap>();
    disabledFace = std::make_unique<TBitmap>();
    FromLibrary(shape + size, mask.get());
    // The size ending comes last: name "ok" in the small set gives "ok_a_s".
    FromLibrary(name + "_a" + size, hoverFace.get());
    FromLibrary(name + "_d" + size, normalFace.get());
    FromLibrary(name + "_c" + size, pressedFace.get());
    FromLibrary(name + "_na" + size, disabledFace.get());
    Width = hoverFace->Width();
    Height = hoverFace->Height();
    RunOnClick(this, action);
    pressed = 0;
    Redraw();
  } catch (CBlad&) {
    // Passed on unchanged, so a missing bitmap keeps code 100 instead of becoming code 1 below.
    throw;
  } catch (...) {
    LogFailureCause("button");
    throw CBlad(1, kMissingDataText);
  }
}

CButton::~CButton() = default;

void CButton::Redraw() {
  if (!Visible) return;
  // Disabled wins over pressed. The hover face is never chosen here: only the mouse-enter message
  // draws it, so any later Redraw paints over it.
  TBitmap* face = pressed ? pressedFace.get() : normalFace.get();
  if (!Enabled || !face) face = disabledFace.get();
  if (face) MaskedDraw(canvas, Left, Top, mask.get(), face);
}

void CButton::WndProc(TMessage& Message) {
  // While another form is active the message is dropped entirely; TImage does not see it either.
  if (!ParentIsActiveForm(this)) return;
  switch (Message.Msg) {
    case CM_MOUSEENTER:
      if (Enabled) {
        if (hoverFace) MaskedDraw(canvas, Left, Top, mask.get(), hoverFace.get());
        RepaintParentForm(this);
      }
      break;
    case CM_MOUSELEAVE:
      if (Enabled) {
        Redraw();
        Sleep(1);
        RepaintParentForm(this);
      }
      break;
    case WM_LBUTTONDOWN:
      pressed = 1;
      if (Visible) Redraw();
      RepaintParentForm(this);
      break;
    case WM_LBUTTONUP:
      pressed = 0;
      if (Visible) Redraw();
      RepaintParentForm(this);
      break;
    default:
      break;
  }
  // The base class comes last, so a click handler it runs on button-up finds pressed already 0 and
  // the normal face drawn.
  if (Message.Msg != CM_VISIBLECHANGED) TImage::WndProc(Message);
}

CButtonCheck::CButtonCheck(TComponent* owner, TCanvas* canvas, int left, int top, AnsiString name, bool checked,
                           bool enabled, TAction* action)
    : TImage(owner), checked(checked ? 1 : 0), canvas(canvas) {
  Build(left, top, name, nullptr, enabled, action);
}

CButtonCheck::CButtonCheck(TComponent* owner, TCanvas* canvas, int left, int top, AnsiString name,
                           AnsiString maskName, bool checked, bool enabled, TAction* action)
    : TImage(owner), checked(checked ? 1 : 0), canvas(canvas) {
  Build(left, top, name, &maskName, enabled, action);
}

// Shared by both constructors, which set checked and canvas first because the closing Redraw reads
// them. A null maskName leaves mask empty, and Redraw then copies the whole rectangle.
void CButtonCheck::Build(int left, int top, const AnsiString& name, const AnsiString* maskName, bool enabled,
                         TAction* action) {
  try {
    Parent = dynamic_cast<TWinControl*>(Owner());
    Top = top;
    Left = left;
    Visible = true;
    Enabled = enabled;
    AnsiString m = LibrarySizeSuffix();
    AnsiString e = enabled ? "_A" : "_NA";
    checkedFace = std::make_unique<TBitmap>();
    // Here the size stands in the middle: "ok", small and enabled, gives "ok_mini_A_C".
    FromLibrary(name + m + e + "_C", checkedFace.get());
    uncheckedFace = std::make_unique<TBitmap>();
    FromLibrary(name + m + e + "_NC", uncheckedFace.get());
    if (maskName) {
      mask = std::make_unique<TBitmap>();
      FromLibrary(*maskName + m, mask.get());
    }
    Width = checkedFace->Width();
    Height = checkedFace->Height();
    RunOnClick(this, action);
    Redraw();
  } catch (CBlad&) {
    throw;
  } catch (...) {
    LogFailureCause("button");
    throw CBlad(1, kMissingDataText);
  }
}

CButtonCheck::~CButtonCheck() = default;

void CButtonCheck::Redraw() {
  if (!Visible || !canvas) return;
  TBitmap* face = checked ? checkedFace.get() : uncheckedFace.get();
  if (!face) return;
  if (mask) {
    MaskedDraw(canvas, Left, Top, mask.get(), face);
  } else {
    // The canvas is shared with other drawing, so its copy mode is put back afterwards.
    int mode = canvas->CopyMode;
    canvas->CopyMode = SRCCOPY;
    canvas->Draw(Left, Top, face);
    canvas->CopyMode = mode;
  }
}

// From checked, this stores 0, draws the unchecked face and returns true.
bool CButtonCheck::Toggle() {
  bool was = checked != 0;
  checked = was ? 0 : 1;
  Redraw();
  return was;
}

void CButtonCheck::SetChecked(bool value) {
  checked = value ? 1 : 0;
  Redraw();
}

void CButtonCheck::WndProc(TMessage& Message) {
  if (!ParentIsActiveForm(this)) return;
  if (Message.Msg != CM_VISIBLECHANGED) TImage::WndProc(Message);
}
