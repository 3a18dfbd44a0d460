// Forms, the application object with its message loop, and the screen object.
//
// All forms are drawn into one native window by the layer's compositor, in z-order, each from
// its own off-screen picture (Canvas). Screens of exactly 800x600 or 1024x768 pixels (and
// smaller ones) show that window full screen; other screens get a window whose area holds a
// 1024x768 client area under a caption bar, scaled down where the desktop is smaller.
// Coordinates (Left, Top, the mouse) are those of that area and never change with the scaling.
//
// The active form is the innermost form in ShowModal, else the main form while it is visible.
// Mouse and key input go to the active form only.
#pragma once
#include <memory>

#include "platform/vcl/controls.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/types.h"
#include "platform/win/msgbox.h"

enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
// A set of border icons: `BorderIcons = TBorderIcons();` or `TBorderIcons() << biSystemMenu`.
// The layer draws no system buttons whatever it holds.
class TBorderIcons {
public:
  TBorderIcons() = default;
  TBorderIcons& operator<<(TBorderIcon i) {
    bits_ |= 1u << i;
    return *this;
  }
  TBorderIcons& operator>>(TBorderIcon i) {
    bits_ &= ~(1u << i);
    return *this;
  }
  bool Contains(TBorderIcon i) const { return bits_ & (1u << i); }
  bool Empty() const { return bits_ == 0; }

private:
  unsigned bits_ = 0;
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly,
  poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter
};

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2;

struct HWND__;
using HWND = HWND__*;
struct HRGN__;
using HRGN = HRGN__*;

// A rectangle from (X1, Y1) to (X2, Y2) (right and bottom excluded) with corners rounded by
// ellipses W x H, in the window's coordinates.
HRGN CreateRoundRectRgn(int X1, int Y1, int X2, int Y2, int W, int H);
// Outside the region the form is not drawn and gets no mouse input. The form owns the region
// from then on (null removes it). Returns 0 for an unknown window.
int SetWindowRgn(HWND Wnd, HRGN Rgn, bool Redraw);
bool DeleteObject(HRGN Rgn);

namespace platform::backend {
class Desktop;
class FormAccess;
}
namespace platform::test {
void ResetApplication();
}

class TForm : public TWinControl {
  std::unique_ptr<TBitmap> picture_;  // the client area's picture (first: Canvas points into it)

public:
  explicit TForm(TComponent* AOwner);
  // Leaves the screen: z-order, modal stack, activation, pending paints.
  ~TForm() override;

  const HWND Handle;
  AnsiString Caption;
  TBorderStyle BorderStyle = bsSizeable;  // bsNone: no frame; any other: a caption bar
  TBorderIcons BorderIcons = TBorderIcons() << biSystemMenu << biMinimize << biMaximize;
  TWindowState WindowState = wsNormal;    // wsMaximized: the form covers the whole area
  TPosition Position = poDesigned;        // applied when the form is shown the first time
  TColor Color = clBtnFace;               // what WM_ERASEBKGND fills with
  bool DoubleBuffered = false;            // no effect
  bool StayOnTop = false;                 // above all other forms, modal ones included
  TModalResult ModalResult = mrNone;      // non-zero ends the form's ShowModal

  // The client area's picture: OnPaint draws here; the compositor shows it.
  TCanvas* const Canvas;

  // Accessors of the properties below.
  int GetWidth() const override;
  void SetWidth(int Value) override;
  int GetHeight() const override;
  void SetHeight(int Value) override;
  void SetVisible(bool Value) override;
  int GetClientWidth() const;
  void SetClientWidth(int Value);
  int GetClientHeight() const;
  void SetClientHeight(int Value);

  TProperty<TForm, int, &TForm::GetClientWidth, &TForm::SetClientWidth> ClientWidth{this};
  TProperty<TForm, int, &TForm::GetClientHeight, &TForm::SetClientHeight> ClientHeight{this};

  TNotifyEvent OnShow;        // each time the hidden form becomes visible, before it is painted
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TKeyPressEvent OnKeyPress;  // Esc 27, Enter 13, Backspace 8 and typed characters
  TMouseMoveEvent OnMouseMove;  // moves over the form itself, not over an enabled control

  // WM_PAINT: OnPaint, then the labels on the form. WM_ERASEBKGND: fills with Color.
  // WM_CHAR: OnKeyPress. WM_MOUSEMOVE: OnMouseMove.
  void WndProc(TMessage& Message) override;

  void Show();  // visible and in front of the other forms of its kind
  void Hide();
  // Shows the form, makes it the active form and runs a message loop until ModalResult is set
  // (Close) or the application terminates; then OnDeactivate, hides it and returns the result.
  int ShowModal();
  // A modal form: ends its loop after the current handler returns. The main form: ends the
  // application's Run. Any other form: hides it.
  void Close();
  // Paints the form (erase, WM_PAINT through WindowProc) and shows the result on the screen
  // before it returns, without handling any other message. Nothing happens while it is hidden.
  void Repaint() override;
  void Refresh() { Repaint(); }
  void Update() { Repaint(); }
  // Paints it from the message loop, later.
  void Invalidate() override;
  void BringToFront();
  bool Showing() const;

  // The client area's origin in the desktop area's coordinates.
  TPoint ClientOrigin() const;

private:
  friend class platform::backend::Desktop;
  friend class platform::backend::FormAccess;
  void EnsurePicture();

  bool positioned_ = false;
  bool painted_ = false;
  bool inModal_ = false;
};

class TApplication : public TComponent {
public:
  TApplication();
  ~TApplication() override;

  AnsiString Title;
  // Called whenever the message queue is empty, with Done preset to true. Done left true: the
  // loop waits for the next message, timer or synchronised call; false: called again at once,
  // with waiting messages, due timers and synchronised calls handled in between.
  TIdleEvent OnIdle;
  TForm* MainForm = nullptr;  // the first form made with CreateForm

  void Initialize();
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = new T(this);
    FormCreated(Reference);
  }
  template <class T>
  void CreateForm(T** Reference) {
    CreateForm(*Reference);
  }
  // Shows the main form (OnShow, then OnActivate) and handles messages until Terminate or the
  // main form closes. Exceptions from handlers go to HandleException.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The standard message box (platform/win/msgbox.h). Returns IDOK.
  int MessageBox(const AnsiString& Text, const AnsiString& Caption, int Flags = MB_OK);
  // The standard error box: the message (with a full stop added) under the title.
  void ShowException(const Exception& E);
  void ShowException(const Exception* E) {
    if (E) ShowException(*E);
  }
  // Inside a catch block: shows the exception being handled in the standard error box.
  void HandleException(TObject* Sender);

private:
  friend class platform::backend::Desktop;
  friend void platform::test::ResetApplication();
  void FormCreated(TForm* Form);
  bool terminated_ = false;
};

extern TApplication* Application;

class TScreen {
public:
  // Kept up to date by the layer; read it, do not write it.
  TForm* ActiveForm = nullptr;
};

extern TScreen* Screen;
