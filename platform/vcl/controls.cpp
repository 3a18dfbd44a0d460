/*
 * Carries out component ownership, control parenting, mouse-click detection and the measuring and
 * drawing of labels. Owner and parent are separate links: destroying either one destroys what is
 * still attached, and each destructor first takes the object out of the other's list. Messages
 * enter through Perform, pass WindowProc and by default reach WndProc, which turns them into
 * clicks or repaint requests. Those requests climb the parent chain to the form and are handed to
 * Desktop.
 */
#include "platform/vcl/controls.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/desktop.h"
#include "platform/backend/text.h"
#include "platform/vcl/forms.h"

using platform::backend::Desktop;

// ---------- TComponent ----------------------------------------------------------------------

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) {
    auto& v = owner_->components_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
}

TComponent* TComponent::Components(int Index) const {
  return Index >= 0 && Index < int(components_.size()) ? components_[size_t(Index)] : nullptr;
}

void TComponent::DestroyComponents() {
  // The child is unlinked before it is deleted, so its destructor leaves this list alone. Looking
  // at the list afresh each round allows for a destructor that deletes other components of the
  // same owner.
  while (!components_.empty()) {
    TComponent* c = components_.back();
    components_.pop_back();
    c->owner_ = nullptr;
    delete c;
  }
}

// ---------- TControl ------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  // The call is virtual, so a derived class's WndProc runs. Code that replaces WindowProc must
  // pass messages on to WndProc to keep clicks and visibility repaints.
  WindowProc = [this](TMessage& m) { WndProc(m); };
  Desktop::Get().ControlCreated(this);
}

TControl::~TControl() {
  Desktop::Get().ControlDestroyed(this);
  if (parent_) {
    if (PaintsItself() && visible_) InvalidateParent();
    auto& v = parent_->controls_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    parent_ = nullptr;
  }
}

void TControl::SetWidth(int Value) {
  if (Value == width_) return;
  width_ = std::max(0, Value);
  if (PaintsItself()) InvalidateParent();
}

void TControl::SetHeight(int Value) {
  if (Value == height_) return;
  height_ = std::max(0, Value);
  if (PaintsItself()) InvalidateParent();
}

void TControl::SetVisible(bool Value) {
  if (Value == visible_) return;
  visible_ = Value;
  // The flag is already changed when the message goes out, so handlers see the new state. The
  // repaint is requested by WndProc's case for this message.
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0);
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == parent_) return;
  if (AParent == this) return;
  if (parent_) {
    // The old form is found through parent_, so this must come before the pointer changes; the new
    // form is asked after it.
    if (PaintsItself() && visible_) InvalidateParent();
    auto& v = parent_->controls_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  parent_ = AParent;
  if (parent_) {
    parent_->controls_.push_back(this);
    if (PaintsItself() && visible_) InvalidateParent();
  }
}

void TControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
      clicked_ = true;
      break;
    case WM_LBUTTONDBLCLK:
      // Clears the mark left by the first press, so the release that follows a double click makes
      // no second Click.
      clicked_ = false;
      DblClick();
      break;
    case WM_LBUTTONUP:
      if (clicked_) {
        clicked_ = false;
        int x = MessageX(Message), y = MessageY(Message);
        // Releasing outside the control cancels the click. The far edges are exclusive: at width
        // 105, x = 104 counts and 105 doesn't.
        if (x >= 0 && y >= 0 && x < GetWidth() && y < GetHeight()) Click();
      }
      break;
    case CM_VISIBLECHANGED:
      if (PaintsItself()) InvalidateParent();
      break;
    default:
      break;
  }
}

intptr_t TControl::Perform(unsigned Msg, intptr_t WParam, intptr_t LParam) {
  TMessage m;
  m.Msg = Msg;
  m.WParam = WParam;
  m.LParam = LParam;
  // An emptied WindowProc falls back to the default handling, since calling an empty std::function
  // would throw.
  if (WindowProc)
    WindowProc(m);
  else
    WndProc(m);
  return m.Result;
}

void TControl::Click() {
  if (OnClick) {
    // The copy stays valid if the handler assigns a new OnClick while it runs.
    TNotifyEvent handler = OnClick;
    handler(this);
  }
}

void TControl::DblClick() {
  if (OnDblClick) {
    TNotifyEvent handler = OnDblClick;
    handler(this);
  }
}

void TControl::Repaint() {
  if (TForm* f = ParentForm()) f->Repaint();
}

void TControl::Invalidate() {
  if (TForm* f = ParentForm()) f->Invalidate();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  Left = ALeft;
  Top = ATop;
  SetWidth(AWidth);
  SetHeight(AHeight);
}

// Uses the virtual getters, so an auto-sized label is measured before its rectangle is returned.
TRect TControl::BoundsRect() const { return TRect{Left, Top, Left + GetWidth(), Top + GetHeight()}; }

TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c) {
    if (auto* f = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(f);
    c = c->parent_;
  }
  return nullptr;
}

void TControl::PaintTo(TCanvas*) {}

void TControl::InvalidateParent() {
  if (TForm* f = parent_ ? parent_->ParentForm() : nullptr) Desktop::Get().Invalidate(f);
}

// ---------- TWinControl ---------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  while (!controls_.empty()) delete controls_.back();
}

TControl* TWinControl::Controls(int Index) const {
  return Index >= 0 && Index < int(controls_.size()) ? controls_[size_t(Index)] : nullptr;
}

TControl* TWinControl::ControlAtPos(int x, int y, bool allowDisabled) const {
  // Searches from the last child, the topmost, downwards. A hidden or skipped disabled control
  // lets the one beneath it be found.
  for (size_t i = controls_.size(); i-- > 0;) {
    TControl* c = controls_[i];
    if (!c->GetVisible() || (!allowDisabled && !c->Enabled)) continue;
    if (x >= c->Left && y >= c->Top && x < c->Left + c->GetWidth() && y < c->Top + c->GetHeight()) return c;
  }
  return nullptr;
}

// ---------- TImage --------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {
  SetWidth(105);
  SetHeight(105);
}

// ---------- TFont ---------------------------------------------------------------------------

void TFont::Assign(const TFont& Source) {
  if (&Source == this) return;
  // Copied field by field because the Size and Height properties hold a pointer to their own font
  // and must stay bound to it.
  Name = Source.Name;
  Color = Source.Color;
  Charset = Source.Charset;
  Bold = Source.Bold;
  height_ = Source.height_;
}

// The default height -11 gives 8.25, so 8 points; SetSize(8) gives 10.67 and stores -11 again. A
// positive height yields a negative size.
int TFont::GetSize() const { return int(std::lround(-height_ * 72.0 / 96.0)); }

void TFont::SetSize(int Points) { height_ = -int(std::lround(Points * 96.0 / 72.0)); }

// ---------- TLabel --------------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner), Font(&font_) {
  TControl::SetWidth(65);
  TControl::SetHeight(13);
}

TLabel::~TLabel() = default;

void TLabel::SetCaption(AnsiString Value) {
  if (Value == caption_) return;
  caption_ = std::move(Value);
  InvalidateParent();
}

void TLabel::SetAutoSize(bool Value) {
  if (Value == autoSize_) return;
  autoSize_ = Value;
  // Measures at once; switching it off instead leaves the last measured size in place.
  if (Value) AdjustBounds();
  InvalidateParent();
}

// AutoSize: the size follows the text (with WordWrap only the height).
void TLabel::AdjustBounds() const {
  // The getters are const but refresh the stored size, hence the cast.
  TLabel* self = const_cast<TLabel*>(this);
  platform::backend::TextLayout layout =
      platform::backend::LayoutText(caption_.str(), font_, WordWrap ? TControl::GetWidth() : 0);
  // The TControl versions are named on purpose. The label's own getter would measure again without
  // end, and its setters would request a repaint at every reading, while these do nothing when the
  // size is unchanged.
  if (!WordWrap) self->TControl::SetWidth(layout.width);
  self->TControl::SetHeight(layout.height);
}

int TLabel::GetWidth() const {
  if (autoSize_) AdjustBounds();
  return TControl::GetWidth();
}

void TLabel::SetWidth(int Value) {
  TControl::SetWidth(Value);
  InvalidateParent();
}

int TLabel::GetHeight() const {
  if (autoSize_) AdjustBounds();
  return TControl::GetHeight();
}

void TLabel::SetHeight(int Value) {
  TControl::SetHeight(Value);
  InvalidateParent();
}

void TLabel::PaintTo(TCanvas* Canvas) {
  TBitmap* dst = Canvas ? Canvas->Bitmap() : nullptr;
  if (!dst) return;
  int w = GetWidth(), h = GetHeight();
  int x = Left, y = Top;
  // Left and Top are relative to the parent, so the offsets of all ancestors below the form are
  // added: a label at 10 on a control at 30 is drawn at 40.
  for (const TControl* p = GetParent(); p && !dynamic_cast<const TForm*>(p); p = p->GetParent()) {
    x += p->Left;
    y += p->Top;
  }
  TRect clip{x, y, x + w, y + h};
  if (!Transparent) {
    // The canvas belongs to the caller, so its brush colour is put back after the fill.
    TColor saved = Canvas->Brush->Color;
    Canvas->Brush->Color = Color;
    Canvas->FillRect(clip);
    Canvas->Brush->Color = saved;
  }
  // Laid out with the same width rule as AdjustBounds, so the drawn lines match the measured size.
  platform::backend::TextLayout layout = platform::backend::LayoutText(caption_.str(), font_, WordWrap ? w : 0);
  platform::backend::DrawText(dst, layout, font_, x, y, w, Alignment, clip);
}
