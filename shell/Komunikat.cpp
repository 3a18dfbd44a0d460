/*
 * Shows a text and a stop button over a picture in a rounded, borderless window. The picture is
 * loaded into a bitmap that sets the window's size and also serves as the button's canvas.
 * InstallMessageScreen hooks this up to CBlad, so that a message passed to its handler opens as a
 * modal dialog.
 */
#include "Komunikat.h"

#include "_cblad.h"
#include "_cbutton.h"
#include "_ekran.h"
#include "_tytul.h"
#include "platform/vcl/graphics.h"
#include "platform/win/paths.h"

TfmKom::TfmKom(TComponent* Owner, const AnsiString& text)
    : TForm(Owner),
      PKomunikat(new TLabel(this)),
      ActionList1(new TActionList(this)),
      A_Stop(new TAction(this)) {
  BorderStyle = bsNone;
  BorderIcons = TBorderIcons();
  Position = poOwnerFormCenter;
  OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
  OnShow = [this](TObject* s) { FormShow(s); };
  A_Stop->ActionList = ActionList1;
  A_Stop->OnExecute = [this](TObject* s) { A_StopExecute(s); };

  PKomunikat->Parent = this;
  PKomunikat->Alignment = taCenter;
  PKomunikat->Transparent = true;
  PKomunikat->Font->Name = "MS Sans Serif";
  PKomunikat->Font->Bold = true;
  PKomunikat->Font->Height = -30;
  PKomunikat->AutoSize = true;

  Caption = kProductTitle;
  savedWindowProc = WindowProc;
  WindowProc = [this](TMessage& m) { WindowProcHook(m); };
  try {
    background = std::make_unique<TBitmap>();
    AnsiString name = AnsiString("Data\\kom") + SizeSuffix() + ".xji";
    if (!FileExists(name)) throw EFOpenError("Cannot open file \"" + name + "\"");
    {
      TJPEGImage jpeg;
      jpeg.LoadFromFile(name);
      background->Assign(&jpeg);
    }
    ClientWidth = background->Width();
    ClientHeight = background->Height();
    // Windows owns the region after this call, so it must not be deleted here.
    SetWindowRgn(Handle, CreateRoundRectRgn(0, 0, ClientWidth, ClientHeight, 12, 12), true);
    PKomunikat->Caption = text;
    stopButton = std::make_unique<CButton>(this, background->Canvas(), int(310 * ScreenScale),
                                           int(153 * ScreenScale), "stop", "osmiokat", A_Stop);
    PlaceLabel();
  } catch (...) {
    stopButton.reset();
    background.reset();
    WindowProc = savedWindowProc;
    try {
      // Rethrown only to sort it by type: a CBlad passes unchanged, anything else is logged and
      // leaves as CBlad 1.
      throw;
    } catch (CBlad&) {
      throw;
    } catch (...) {
      LogFailureCause("message screen");
      throw CBlad(1, kMissingDataText);
    }
  }
}

TfmKom::~TfmKom() {
  stopButton.reset();
  background.reset();
  WindowProc = savedWindowProc;
}

void TfmKom::WindowProcHook(TMessage& Message) {
  if (Message.Msg == WM_ERASEBKGND) return;
  if (Message.Msg == WM_PAINT) FormPaint(this);
  savedWindowProc(Message);
}

void TfmKom::PlaceLabel() {
  // Centres the label a quarter of the way down: in a height of 200, a label 30 high gets 50 - 15
  // = 35.
  PKomunikat->Top = ClientHeight / 4 - PKomunikat->Height / 2;
  PKomunikat->Left = ClientWidth / 2 - PKomunikat->Width / 2;
}

void TfmKom::FormPaint(TObject*) {
  if (background) Canvas->Draw(0, 0, background.get());
  PlaceLabel();
}

void TfmKom::FormShow(TObject*) { PlaceLabel(); }

void TfmKom::FormKeyPress(TObject*, char& Key) {
  if (Key == 27) A_StopExecute(this);
}

void TfmKom::A_StopExecute(TObject*) { Close(); }

void InstallMessageScreen() {
  CBlad::MessageScreen = [](const AnsiString& text) {
    // ShowModal returns only when the window closes, so the screen can live on the stack; a failed
    // constructor throws CBlad to the caller of MessageScreen.
    TfmKom screen(nullptr, text);
    screen.ShowModal();
  };
}
