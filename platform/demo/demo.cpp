// brisko-demo: a small program of the layer. A form with a masked picture, a Polish label
// with every diacritic and a button that opens a modal form with rounded corners; Esc closes
// the modal form, and Esc on the main form ends the program.
#include <cmath>
#include <memory>

#include "platform/vcl.h"
#include "platform/win.h"

namespace {

// Colours the Xvfb test looks for.
constexpr TColor kDisc = 0x2850E6;       // RGB(230, 80, 40)
constexpr TColor kButton = 0x30A030;     // RGB(48, 160, 48)
constexpr TColor kButtonHot = 0x50D050;  // RGB(80, 208, 80)
constexpr TColor kModal = 0xC0F0FF;      // RGB(255, 240, 192)

// Blends from top to bottom: t runs from 0 to 255, so the first row is RGB(20, 40, 90) and the
// last RGB(20, 103, 175). A height of 1 would divide by zero, hence the test.
TColor Background(int y, int h) {
  int t = h > 1 ? 255 * y / (h - 1) : 0;
  return RGB(uint8_t(20), uint8_t(40 + t / 4), uint8_t(90 + t / 3));
}

// Leaves the canvas's brush set to colour.
void FillRect(TCanvas* c, const TRect& r, TColor colour) {
  c->Brush->Color = colour;
  c->FillRect(r);
}

// The mask is white inside the disc and black outside; the picture white outside.
void MakeDisc(TBitmap* mask, TBitmap* picture, int size) {
  mask->SetSize(size, size);
  picture->SetSize(size, size);
  // Leaves a margin of 4 pixels around the disc: size 200 gives a radius of 96.
  double r = size / 2.0 - 4;
  for (int y = 0; y < size; ++y) {
    uint8_t* m = mask->ScanLine(y);
    uint8_t* p = picture->ScanLine(y);
    for (int x = 0; x < size; ++x) {
      // Measures from the pixel's centre, which keeps the disc symmetrical when the size is even.
      double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
      bool inside = dx * dx + dy * dy <= r * r;
      uint8_t* mp = m + 3 * x;
      uint8_t* pp = p + 3 * x;
      mp[0] = mp[1] = mp[2] = inside ? 255 : 0;
      if (!inside) {
        pp[0] = pp[1] = pp[2] = 255;
      } else {
        // Scan lines hold blue, green, red, the reverse of the order in RGB().
        pp[0] = GetBValue(kDisc);
        pp[1] = GetGValue(kDisc);
        pp[2] = GetRValue(kDisc);
      }
    }
  }
}

class TModalForm : public TForm {
public:
  explicit TModalForm(TComponent* owner) : TForm(owner) {
    BorderStyle = bsNone;
    Position = poOwnerFormCenter;
    Width = 400;
    Height = 250;
    Caption = Application->Title;
    auto* text = new TLabel(this);
    text->Parent = this;
    text->Transparent = true;
    text->Alignment = taCenter;
    text->Font->Name = "MS Sans Serif";
    text->Font->Height = -30;
    text->Font->Bold = true;
    text->Font->Color = clNavy;
    text->Caption = "Okno modalne\nEsc zamyka";
    OnPaint = [this, text](TObject*) {
      FillRect(Canvas, Rect(0, 0, ClientWidth, ClientHeight), kModal);
      // Centred at each paint from the label's current size, so it follows the text and font set
      // above.
      text->Left = ClientWidth / 2 - text->Width / 2;
      text->Top = ClientHeight / 2 - text->Height / 2;
    };
    OnKeyPress = [this](TObject*, char& key) {
      if (key == 27) Close();
    };
    // The region is cut from the client size at this moment, so it must come after Width, Height
    // and BorderStyle; a later resize would not reshape it.
    SetWindowRgn(Handle, CreateRoundRectRgn(0, 0, ClientWidth, ClientHeight, 24, 24), true);
  }
};

// A picture button: drawn into the form's background, lighter under the pointer.
class TDemoButton : public TImage {
public:
  // The button borrows the form's background bitmap, which must exist already because the
  // constructor draws into it.
  TDemoButton(TForm* owner, TBitmap* background) : TImage(owner), background_(background) {
    Parent = owner;
    SetBounds(100, 470, 260, 70);
    Draw(kButton);
  }
  // While another form is active, such as the modal one, messages are dropped here and do not
  // reach TImage.
  void WndProc(TMessage& m) override {
    if (Screen->ActiveForm != Parent) return;
    if (m.Msg == CM_MOUSEENTER) Draw(kButtonHot);
    if (m.Msg == CM_MOUSELEAVE) Draw(kButton);
    // Draw changes only the background picture; the repaint makes the form's OnPaint copy it to
    // view.
    if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) ParentForm()->Repaint();
    TImage::WndProc(m);
  }
  // BoundsRect is in the form's client coordinates, which match the bitmap's because OnPaint
  // copies it one to one from (0, 0).
  void Draw(TColor colour) { FillRect(background_->Canvas(), BoundsRect(), colour); }

private:
  TBitmap* background_;
};

class TDemoForm : public TForm {
public:
  explicit TDemoForm(TComponent* owner) : TForm(owner) {
    Caption = Application->Title;
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    long long pixels = (long long)sw * sh;
    // A 1024 x 768 screen has 786432 pixels, which the windowed client area below would fill
    // completely, so it is covered without a border, as are screens of up to 480000 pixels.
    if (pixels <= 480000 || pixels == 786432) {
      BorderStyle = bsNone;
      WindowState = wsMaximized;
    } else {
      BorderStyle = bsSingle;
      BorderIcons = TBorderIcons();
      ClientWidth = 1024;
      ClientHeight = 768;
      Position = poScreenCenter;
    }
    background_ = std::make_unique<TBitmap>();
    // Sized only after the branch above has settled the client area.
    background_->SetSize(ClientWidth, ClientHeight);
    for (int y = 0; y < ClientHeight; ++y) FillRect(background_->Canvas(), Rect(0, y, ClientWidth, y + 1), Background(y, ClientHeight));

    TBitmap mask, picture;
    MakeDisc(&mask, &picture, 200);
    TCanvas* c = background_->Canvas();
    // The masked drawing takes two steps. OR with the mask turns the disc's area white and leaves
    // the rest; AND with the picture then puts its colour there, while its white surround changes
    // nothing. For blue inside the disc: 90 OR 255 = 255, then 255 AND 40 = 40.
    c->CopyMode = SRCPAINT;
    c->Draw(100, 100, &mask);
    c->CopyMode = SRCAND;
    c->Draw(100, 100, &picture);
    c->CopyMode = SRCCOPY;

    auto* title = Label(100, 340, "Brisko: okna, obrazki i napisy", 26, clWhite);
    title->Font->Bold = true;
    Label(100, 390, "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ", 30, clWhite);
    auto* buttonText = Label(130, 487, "Otwórz okno", 22, clWhite);
    buttonText->Font->Bold = true;
    Label(100, 600, "Esc: koniec", 16, clSilver);

    button_ = new TDemoButton(this, background_.get());
    button_->OnClick = [this](TObject*) {
      // Without an owner and on the stack, the modal form is destroyed when the handler ends,
      // after ShowModal has returned.
      TModalForm modal(nullptr);
      modal.ShowModal();
    };
    OnPaint = [this](TObject*) {
      TRect r = Rect(0, 0, ClientWidth, ClientHeight);
      // The disc and the button are part of this bitmap, so one copy restores them along with the
      // gradient.
      Canvas->CopyRect(r, background_->Canvas(), r);
    };
    OnKeyPress = [this](TObject*, char& key) {
      if (key == 27) Close();
    };
  }

private:
  // The form owns the label, so the returned pointer must not be deleted.
  TLabel* Label(int x, int y, const char* text, int size, TColor colour) {
    auto* l = new TLabel(this);
    l->Parent = this;
    l->Left = x;
    l->Top = y;
    l->Transparent = true;
    l->Font->Name = "Tahoma";
    l->Font->Size = size;
    l->Font->Color = colour;
    l->Caption = text;
    return l;
  }

  std::unique_ptr<TBitmap> background_;
  TDemoButton* button_ = nullptr;
};

}  // namespace

int main() {
  // Set before CreateForm, because the form's constructor copies the title into its caption.
  Application->Title = "Brisko";
  try {
    Application->Initialize();
    TDemoForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
  } catch (Exception& e) {
    Application->ShowException(e);
    return 1;
  }
  return 0;
}
