/*
 * Shows a finished game's four sums as caption and value pairs on a rounded picture, with a stop
 * button. The constructor does all the work: it hooks the window procedure, loads the picture,
 * places the labels and then fills in the numbers from the owner's score. The hook paints the
 * picture before the form's own painting, and closing the form ends the modal call that showed it.
 */
#include "Wynik.h"

#include <string>

#include "Gra.h"
#include "_cblad.h"
#include "_cbutton.h"
#include "_cwynik.h"
#include "_ekran.h"
#include "_tytul.h"
#include "platform/vcl/graphics.h"
#include "platform/win/paths.h"

TfmWynik* fmWynik = nullptr;

namespace {
// Runs from the constructor's initialiser list, so it may use only the TForm part of the form.
// Transparent labels let the picture show through.
TLabel* MakeLabel(TForm* form, const char* caption) {
  auto* l = new TLabel(form);
  l->Parent = form;
  l->Transparent = true;
  l->AutoSize = true;
  l->Caption = caption;
  return l;
}
}  // namespace

TfmWynik::TfmWynik(TfmGry* Owner)
    : TForm(Owner),
      ActionList1(new TActionList(this)),
      A_Stop(new TAction(this)),
      LPunkty(MakeLabel(this, "Punkty:")),
      LWPunkty(MakeLabel(this, "")),
      LNieRoz(MakeLabel(this, "Nierozwiązane:")),
      LWNieRoz(MakeLabel(this, "")),
      LPomoc(MakeLabel(this, "Podpowiedzi:")),
      LWPomoc(MakeLabel(this, "")),
      LNieRozp(MakeLabel(this, "Nierozpoczęte:")),
      LWNieRozp(MakeLabel(this, "")),
      game(Owner) {
  BorderStyle = bsNone;
  BorderIcons = TBorderIcons();
  Position = poScreenCenter;
  DoubleBuffered = true;
  OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
  OnShow = [this](TObject* s) { FormShow(s); };
  A_Stop->ActionList = ActionList1;
  A_Stop->OnExecute = [this](TObject* s) { A_StopExecute(s); };

  savedWindowProc = WindowProc;
  WindowProc = [this](TMessage& m) { WindowProcHook(m); };
  try {
    AnsiString name = AnsiString("Data\\Intf\\wyn") + SizeSuffix() + ".xji";
    Caption = kProductTitle;
    if (!FileExists(name)) throw EFOpenError("Cannot open file \"" + name + "\"");
    background = std::make_unique<TBitmap>();
    {
      // The JPEG is needed only until its pixels are in the bitmap, which offers the canvas the
      // button is given.
      TJPEGImage jpeg;
      jpeg.LoadFromFile(name);
      background->Assign(&jpeg);
    }
    ClientWidth = background->Width();
    ClientHeight = background->Height();
    stopButton = std::make_unique<CButton>(this, background->Canvas(), int(500 * ScreenScale),
                                           int(338 * ScreenScale), "stop", "osmiokat", A_Stop);
    // Needs the final client size, so it follows the sizing above. Windows owns the region after
    // this call, so it must not be deleted here.
    SetWindowRgn(Handle, CreateRoundRectRgn(2, 2, ClientWidth, ClientHeight, 14, 14), true);
    LayoutLabels();
    FillResults();
  } catch (...) {
    LogFailureCause("results screen");
    // Everything built so far goes; any failure reaches the caller as missing data.
    stopButton.reset();
    background.reset();
    // The destructor will not run after this throw, so the hook has to come off here.
    WindowProc = savedWindowProc;
    throw CBlad(1, kMissingDataText);
  }
}

TfmWynik::~TfmWynik() {
  // The hook goes first, so no later message can reach FormPaint while the members are being
  // released.
  WindowProc = savedWindowProc;
  stopButton.reset();
  background.reset();
}

void TfmWynik::WindowProcHook(TMessage& Message) {
  if (Message.Msg == WM_ERASEBKGND) return;
  // The picture is drawn before the saved handler runs, so what that handler paints lies on top of
  // it.
  if (Message.Msg == WM_PAINT) FormPaint(this);
  savedWindowProc(Message);
}

void TfmWynik::LayoutLabels() {
  LPunkty->Font->Name = "Tahoma";
  LPunkty->Font->Size = 25;
  LPunkty->Font->Color = clNavy;
  LPunkty->Font->Charset = 238;
  TLabel* all[] = {LPunkty, LWPunkty, LNieRoz, LWNieRoz, LPomoc, LWPomoc, LNieRozp, LWNieRozp};
  for (TLabel* l : all) {
    if (l != LPunkty) {
      // All labels take the unscaled size first and are scaled together below. Scaling LPunkty
      // before copying would shrink the others twice: at 0.8, 25 becomes 20 and then 16.
      l->Font->Size = int(LPunkty->Font->Size);
      l->Font->Color = LPunkty->Font->Color;
      l->Font->Charset = LPunkty->Font->Charset;
      l->Font->Name = LPunkty->Font->Name;
    }
  }
  for (TLabel* l : all) l->Font->Size = int(int(l->Font->Size) * ScreenScale);
  for (TLabel* l : all) l->AutoSize = true;

  LPunkty->Top = int(100 * ScreenScale);
  LPunkty->Left = int(240 * ScreenScale);
  LWPunkty->Top = LPunkty->Top;
  LWPunkty->Left = int(440 * ScreenScale);

  TLabel* captions[] = {LPunkty, LNieRoz, LPomoc, LNieRozp};
  TLabel* values[] = {LWPunkty, LWNieRoz, LWPomoc, LWNieRozp};
  for (int i = 1; i < 4; ++i) {
    TLabel* above = captions[i - 1];
    // Each row hangs below the one above: at scale 1, a top of 100 and a height of 40 put the next
    // row at 150.
    captions[i]->Top = int(above->Top + int(above->Height) + 10 * ScreenScale);
    // Aligns the right edges with LPunkty. With its left at 240 and width 110, a caption 170 wide
    // starts at 180. The widths must already reflect the final font.
    captions[i]->Left = LPunkty->Left + int(LPunkty->Width) - int(captions[i]->Width);
  }
  for (int i = 0; i < 4; ++i) {
    values[i]->Top = captions[i]->Top;
    values[i]->Left = LWPunkty->Left;
  }
}

void TfmWynik::FillResults() {
  CWynik* score = game ? game->Score() : nullptr;
  // Without a game or a score the values stay empty.
  if (!score) return;
  LWPunkty->Caption = std::to_string(score->Points());
  LWNieRoz->Caption = std::to_string(score->Unsolved());
  LWPomoc->Caption = std::to_string(score->HintsUsed());
  LWNieRozp->Caption = std::to_string(score->NotStarted());
}

void TfmWynik::FormPaint(TObject*) {
  // The hook is installed before the picture is loaded, so a paint message may find no bitmap yet.
  if (background) Canvas->Draw(0, 0, background.get());
}

void TfmWynik::FormShow(TObject*) {}

void TfmWynik::FormKeyPress(TObject*, char& Key) {
  if (Key == 27) A_StopExecute(this);
}

void TfmWynik::A_StopExecute(TObject*) { Close(); }
