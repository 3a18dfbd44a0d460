/*
 * Implements forms and the application object on top of the single Desktop, to which showing,
 * stacking, regions, modal loops and repainting are passed on. A form registers itself in its
 * constructor and is removed in its destructor; in between it keeps its own size and flags.
 * Messages arrive in WndProc, which runs the event handlers and draws into the form's picture. The
 * application remembers the first form created, shows it in Run and loops until terminated_ is
 * set.
 */
#include "platform/vcl/forms.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/backend/desktop.h"
#include "platform/backend/loop.h"
#include "platform/backend/video.h"

using platform::backend::Desktop;

namespace {
int CaptionHeight(const TForm* f) { return f->BorderStyle == bsNone ? 0 : Desktop::kCaptionHeight; }
}  // namespace

// ---------- regions ------------------------------------------------------------------------

struct HRGN__ {
  platform::backend::Region region;
};

HRGN CreateRoundRectRgn(int X1, int Y1, int X2, int Y2, int W, int H) {
  return new HRGN__{platform::backend::Region{X1, Y1, X2, Y2, std::max(0, W), std::max(0, H)}};
}

int SetWindowRgn(HWND Wnd, HRGN Rgn, bool) {
  // Takes ownership at once, so the region is freed even when the handle is unknown. The caller
  // must not pass it to DeleteObject afterwards.
  std::unique_ptr<HRGN__> owned(Rgn);
  TForm* f = Desktop::Get().FromHandle(Wnd);
  if (!f) return 0;
  std::unique_ptr<platform::backend::Region> r;
  if (owned) r = std::make_unique<platform::backend::Region>(owned->region);
  Desktop::Get().SetRegion(f, std::move(r));
  return 1;
}

bool DeleteObject(HRGN Rgn) {
  delete Rgn;
  return true;
}

// ---------- TForm --------------------------------------------------------------------------

TForm::TForm(TComponent* AOwner)
    : TWinControl(AOwner),
      picture_(std::make_unique<TBitmap>()),
      Handle(reinterpret_cast<HWND>(this)),
      Canvas(picture_->Canvas()) {
  // The base setters are named explicitly because TForm::SetVisible can call Desktop, which does
  // not know this form until AddForm below.
  TControl::SetVisible(false);
  TControl::SetWidth(320);
  TControl::SetHeight(240);
  Desktop::Get().AddForm(this);
}

TForm::~TForm() { Desktop::Get().RemoveForm(this); }

// Maximizing changes only what is reported. The stored width stays, so a form set to 320 reports
// 320 again once WindowState leaves wsMaximized.
int TForm::GetWidth() const {
  if (WindowState == wsMaximized) return Desktop::Get().AreaWidth();
  return TControl::GetWidth();
}

void TForm::SetWidth(int Value) { TControl::SetWidth(Value); }

int TForm::GetHeight() const {
  if (WindowState == wsMaximized) return Desktop::Get().AreaHeight();
  return TControl::GetHeight();
}

void TForm::SetHeight(int Value) { TControl::SetHeight(Value); }

int TForm::GetClientWidth() const { return GetWidth(); }

void TForm::SetClientWidth(int Value) { TControl::SetWidth(Value); }

// Undoes the addition in SetClientHeight unless the form is maximized. A form lower than its
// caption reports 0, not a negative height.
int TForm::GetClientHeight() const { return std::max(0, GetHeight() - CaptionHeight(this)); }

void TForm::SetClientHeight(int Value) { TControl::SetHeight(Value + CaptionHeight(this)); }

TPoint TForm::ClientOrigin() const {
  if (WindowState == wsMaximized) return TPoint{0, CaptionHeight(this)};
  return TPoint{Left, Top + CaptionHeight(this)};
}

// The size setters leave the picture alone, so it has to be brought to the client size here before
// drawing relies on it.
void TForm::EnsurePicture() {
  int w = GetClientWidth(), h = GetClientHeight();
  if (picture_->Width() != w || picture_->Height() != h) picture_->SetSize(w, h);
}

void TForm::SetVisible(bool Value) {
  if (Value == GetVisible()) return;
  // The flag is stored before OnShow runs, so a handler that calls Show again stops at the check
  // above instead of recursing.
  TControl::SetVisible(Value);
  if (Value) {
    Desktop::Get().FormShown(this);
    if (OnShow) {
      TNotifyEvent handler = OnShow;
      handler(this);
    }
    Desktop::Get().Invalidate(this);
  } else {
    Desktop::Get().FormHidden(this);
  }
}

void TForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT: {
      if (OnPaint) {
        TNotifyEvent handler = OnPaint;
        handler(this);
      }
      // Works on a copy of the child list and checks that each control is still live, because
      // painting one control may remove another.
      std::vector<TControl*> children;
      for (int i = 0; i < ControlCount(); ++i) children.push_back(Controls(i));
      for (TControl* c : children)
        if (Desktop::Get().IsLiveControl(c) && c->GetVisible() && c->PaintsItself()) c->PaintTo(Canvas);
      break;
    }
    case WM_ERASEBKGND: {
      // OnPaint draws with this same brush, so its colour is put back after the fill.
      TColor saved = Canvas->Brush->Color;
      Canvas->Brush->Color = Color;
      Canvas->FillRect(Rect(0, 0, picture_->Width(), picture_->Height()));
      Canvas->Brush->Color = saved;
      Message.Result = 1;
      break;
    }
    case WM_CHAR: {
      char key = char(Message.WParam);
      if (OnKeyPress) {
        TKeyPressEvent handler = OnKeyPress;
        handler(this, key);
      }
      // Hands a key changed by the handler back to the sender. Going through unsigned char keeps
      // byte 0xE9 at 233 where char is signed and would give -23.
      Message.WParam = static_cast<unsigned char>(key);
      break;
    }
    case WM_MOUSEMOVE:
      if (OnMouseMove) {
        TMouseMoveEvent handler = OnMouseMove;
        handler(this, MessageX(Message), MessageY(Message));
      }
      break;
    case CM_ACTIVATE:
      if (OnActivate) {
        TNotifyEvent handler = OnActivate;
        handler(this);
      }
      break;
    case CM_DEACTIVATE:
      if (OnDeactivate) {
        TNotifyEvent handler = OnDeactivate;
        handler(this);
      }
      break;
    default:
      TWinControl::WndProc(Message);
      break;
  }
}

void TForm::Show() {
  SetVisible(true);
  BringToFront();
}

void TForm::Hide() { SetVisible(false); }

int TForm::ShowModal() { return Desktop::Get().RunModal(this); }

void TForm::Close() {
  // Tested first, so a main form shown modally ends only its modal loop and not the application.
  if (inModal_)
    ModalResult = mrCancel;
  else if (Application->MainForm == this)
    Application->Terminate();
  else
    Hide();
}

void TForm::Repaint() { Desktop::Get().PaintNow(this); }

void TForm::Invalidate() { Desktop::Get().Invalidate(this); }

void TForm::BringToFront() { Desktop::Get().BringToFront(this); }

bool TForm::Showing() const { return GetVisible(); }

// ---------- TApplication -------------------------------------------------------------------

namespace {

void Teardown() {
  Application->DestroyComponents();
  Application->MainForm = nullptr;
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() { platform::backend::EnsureVideo(); }

void TApplication::FormCreated(TForm* Form) {
  // Runs after the form's constructor has finished, so MainForm is still null while the first form
  // is being constructed.
  if (!MainForm) MainForm = Form;
}

void TApplication::Run() {
  platform::backend::EnsureVideo();
  if (MainForm && !terminated_) {
    MainForm->Show();
    Desktop::Get().Retarget(true);
  }
  platform::backend::RunLoop([this] { return terminated_; });
  // The forms the application owns go when the program ends, before the other libraries'
  // static objects.
  static std::once_flag once;
  // Exit handlers run in reverse order of registration, so registering after the loop puts
  // Teardown ahead of those registered earlier. The once_flag keeps a second Run from adding it
  // again.
  std::call_once(once, [] { std::atexit(Teardown); });
}

void TApplication::Terminate() {
  // Set before Wake, so that a waiting loop finds the flag when it tests its condition again.
  terminated_ = true;
  platform::backend::Wake();
}

int TApplication::MessageBox(const AnsiString& Text, const AnsiString& Caption, int Flags) {
  return platform::StandardMessageBox(Text.str(), Caption.str(), unsigned(Flags));
}

void TApplication::ShowException(const Exception& E) {
  std::string text = E.Message.str();
  // Adds the stop after any last byte with a code above that of '.', so "Failed" becomes "Failed."
  // while "Done!" stays as it is. The unsigned cast counts bytes from 0x80 up as above it too.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  std::string caption = Title.IsEmpty() ? std::string("Brisko") : Title.str();
  platform::StandardMessageBox(text, caption, MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException(TObject*) {
  std::exception_ptr p = std::current_exception();
  if (!p) return;
  try {
    std::rethrow_exception(p);
  } catch (const Exception& e) {
    ShowException(e);
  } catch (const std::exception& e) {
    ShowException(Exception(e.what()));
  } catch (...) {
    ShowException(Exception("Unknown error"));
  }
}

// Created with new, so no static destructor ends it and Teardown can still use it during exit.
TApplication* Application = new TApplication;
TScreen* Screen = new TScreen;
