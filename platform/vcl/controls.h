// Components and controls: ownership, parents, the window-procedure messages, the picture
// control base TImage (paints nothing, gets mouse messages) and the text label TLabel.
//
// Members with side effects are properties (TProperty): `Control->Visible = false`,
// `int w = Label->Width;`. Plain fields (Left, Top, Enabled, Tag, ...) are read when used.
// Everything here belongs to the main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/vcl/graphics.h"
#include "platform/vcl/types.h"

// A member that reads through Get and writes through Set of its owner C.
template <class C, class T, T (C::*Get)() const, void (C::*Set)(T)>
class TProperty {
public:
  explicit TProperty(C* owner) : owner_(owner) {}
  TProperty(const TProperty&) = delete;
  TProperty& operator=(const TProperty& other) { return *this = static_cast<T>(other); }
  operator T() const { return (owner_->*Get)(); }
  TProperty& operator=(T value) {
    (owner_->*Set)(std::move(value));
    return *this;
  }
  T operator->() const
    requires std::is_pointer_v<T>
  {
    return (owner_->*Get)();
  }
  template <class U>
  TProperty& operator+=(const U& d) {
    return *this = static_cast<T>((owner_->*Get)() + d);
  }
  template <class U>
  TProperty& operator-=(const U& d) {
    return *this = static_cast<T>((owner_->*Get)() - d);
  }

private:
  C* owner_;
};

// ---------- messages -------------------------------------------------------------------------
// The window-procedure messages the layer sends. Mouse messages carry the position in the
// receiver's client coordinates in LParam (x in the low 16 bits, y in the high 16, signed).
constexpr unsigned WM_NULL = 0x0000;
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_ERASEBKGND = 0x0014;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_CHAR = 0x0102;  // WParam: the character; the form raises OnKeyPress
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;
constexpr unsigned CM_BASE = 0xB000;
constexpr unsigned CM_ACTIVATE = CM_BASE + 0;
constexpr unsigned CM_DEACTIVATE = CM_BASE + 1;
constexpr unsigned CM_VISIBLECHANGED = CM_BASE + 9;   // WParam: the new visibility
constexpr unsigned CM_MOUSEENTER = CM_BASE + 19;
constexpr unsigned CM_MOUSELEAVE = CM_BASE + 20;

struct TMessage {
  unsigned Msg = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};
inline intptr_t MakeMouseLParam(int x, int y) {
  return intptr_t(uint32_t(uint16_t(int16_t(x))) | (uint32_t(uint16_t(int16_t(y))) << 16));
}
inline int MessageX(const TMessage& m) { return int16_t(uint16_t(uint32_t(m.LParam) & 0xFFFF)); }
inline int MessageY(const TMessage& m) { return int16_t(uint16_t(uint32_t(m.LParam) >> 16)); }

using TWndMethod = std::function<void(TMessage& Message)>;

// ---------- components -----------------------------------------------------------------------
// Owned components are destroyed with their owner (the last made first) unless deleted before.
class TComponent : public TObject {
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return int(components_.size()); }
  TComponent* Components(int Index) const;
  // Destroys the owned components now, the last made first.
  void DestroyComponents();

  int Tag = 0;

private:
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
};

enum TCursor : int { crDefault = 0, crArrow = -2, crHandPoint = -21 };

class TWinControl;
class TForm;

// A control: position and size on its parent (client pixels), visibility, enabled state and
// the message handler. The last control given a parent is on top for the mouse.
class TControl : public TComponent {
public:
  explicit TControl(TComponent* AOwner);
  // Leaves its parent; stops being the control under the pointer or holding the capture.
  ~TControl() override;

  int Left = 0;
  int Top = 0;
  bool Enabled = true;
  TCursor Cursor = crDefault;

  // Accessors of the properties below.
  virtual int GetWidth() const { return width_; }
  virtual void SetWidth(int Value);
  virtual int GetHeight() const { return height_; }
  virtual void SetHeight(int Value);
  bool GetVisible() const { return visible_; }
  virtual void SetVisible(bool Value);
  TWinControl* GetParent() const { return parent_; }
  virtual void SetParent(TWinControl* AParent);

  TProperty<TControl, int, &TControl::GetWidth, &TControl::SetWidth> Width{this};
  TProperty<TControl, int, &TControl::GetHeight, &TControl::SetHeight> Height{this};
  // Setting it sends CM_VISIBLECHANGED when it changes.
  TProperty<TControl, bool, &TControl::GetVisible, &TControl::SetVisible> Visible{this};
  // Appends the control on top of the new parent's controls; the same parent again is a no-op.
  TProperty<TControl, TWinControl*, &TControl::GetParent, &TControl::SetParent> Parent{this};

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

  // Every message goes through WindowProc (by default WndProc).
  TWndMethod WindowProc;
  // Default handling: a left button down followed by its up inside the control makes Click;
  // WM_LBUTTONDBLCLK makes DblClick (and the up after it no Click).
  virtual void WndProc(TMessage& Message);
  intptr_t Perform(unsigned Msg, intptr_t WParam = 0, intptr_t LParam = 0);

  virtual void Click();
  virtual void DblClick();

  // Paints the form the control is on now (Parent->Repaint() repaints the form), or later.
  virtual void Repaint();
  virtual void Invalidate();

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const;
  // The form this control is on (itself for a form), or null.
  TForm* ParentForm() const;


  // Draws the control into its form's picture during the form's paint (labels).
  virtual void PaintTo(TCanvas* Canvas);
  virtual bool PaintsItself() const { return false; }

protected:
  // Asks the form the control is on to paint again soon (from the message loop).
  void InvalidateParent();

private:
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool clicked_ = false;
  TWinControl* parent_ = nullptr;
};

class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* AOwner);
  // Destroys the controls still on it.
  ~TWinControl() override;

  int ControlCount() const { return int(controls_.size()); }
  TControl* Controls(int Index) const;
  // The topmost control at the client point (x, y): visible ones only; enabled ones only unless
  // allowDisabled. Null when none.
  TControl* ControlAtPos(int x, int y, bool allowDisabled) const;

private:
  friend class TControl;
  std::vector<TControl*> controls_;
};

// A picture control used only for its position, size, visibility, enabled state and mouse
// messages: it paints nothing.
class TImage : public TControl {
public:
  explicit TImage(TComponent* AOwner);
};

// ---------- labels ---------------------------------------------------------------------------
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Height in pixels (negative: the character height; positive: the cell height) and Size in
// points at 96 dots per inch are two views of one value. Any name stands for a font found
// through fontconfig; the usual Windows names ("MS Sans Serif", "Tahoma", "Arial", ...) are
// DejaVu Sans.
class TFont {
public:
  TFont() = default;
  TFont(const TFont& other) { Assign(other); }
  TFont& operator=(const TFont& other) {
    Assign(other);
    return *this;
  }

  AnsiString Name = "MS Sans Serif";
  TColor Color = clBlack;
  int Charset = 1;
  bool Bold = false;
  int GetSize() const;
  void SetSize(int Points);
  int GetHeight() const { return height_; }
  void SetHeight(int Pixels) { height_ = Pixels; }
  TProperty<TFont, int, &TFont::GetSize, &TFont::SetSize> Size{this};
  TProperty<TFont, int, &TFont::GetHeight, &TFont::SetHeight> Height{this};

  void Assign(const TFont& Source);
  void Assign(const TFont* Source) {
    if (Source) Assign(*Source);
  }


private:
  int height_ = -11;  // 8 points
};

// Text in UTF-8. "\n" (or "\r\n") always breaks a line; WordWrap also breaks at spaces to stay
// within Width. AutoSize makes Width and Height follow the text and the font (with WordWrap
// only the height). Drawn over its form's own painting, at its current place.
class TLabel : public TControl {
public:
  explicit TLabel(TComponent* AOwner);
  ~TLabel() override;

  TFont* const Font;
  TColor Color = clBtnFace;  // the background when not Transparent
  bool Transparent = false;
  bool WordWrap = false;
  TAlignment Alignment = taLeftJustify;
  AnsiString GetCaption() const { return caption_; }
  void SetCaption(AnsiString Value);
  bool GetAutoSize() const { return autoSize_; }
  void SetAutoSize(bool Value);
  TProperty<TLabel, AnsiString, &TLabel::GetCaption, &TLabel::SetCaption> Caption{this};
  TProperty<TLabel, bool, &TLabel::GetAutoSize, &TLabel::SetAutoSize> AutoSize{this};


  int GetWidth() const override;
  void SetWidth(int Value) override;
  int GetHeight() const override;
  void SetHeight(int Value) override;

  void PaintTo(TCanvas* Canvas) override;
  bool PaintsItself() const override { return true; }

private:
  void AdjustBounds() const;

  TFont font_;
  AnsiString caption_;
  bool autoSize_ = true;
};
