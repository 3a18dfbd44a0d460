/*
 * Shows one borderless, centred picture, loaded in the constructor and drawn by the paint handler.
 */
#include "Splash.h"

#include "_cblad.h"
#include "_tytul.h"
#include "platform/win/paths.h"

TfmSplash* fmSplash = nullptr;

TfmSplash::TfmSplash(TComponent* Owner) : TForm(Owner) {
  BorderStyle = bsNone;
  BorderIcons = TBorderIcons();
  Position = poScreenCenter;
  Caption = kProductTitle;
  OnPaint = [this](TObject* Sender) { FormPaint(Sender); };

  picture = std::make_unique<TJPEGImage>();
  const char* file = "Data\\sph.xji";
  try {
    // Thrown inside the try so that a missing file is logged and turned into CBlad like a damaged
    // one.
    if (!FileExists(file)) throw EFOpenError(AnsiString("Cannot open file \"") + file + "\"");
    picture->LoadFromFile(file);
  } catch (...) {
    // A damaged picture is missing data too.
    LogFailureCause("splash screen");
    throw CBlad(1, kMissingDataText);
  }
  // Fits the form to the picture, so drawing at 0, 0 fills it.
  ClientWidth = picture->Width();
  ClientHeight = picture->Height();
}

TfmSplash::~TfmSplash() = default;

void TfmSplash::FormPaint(TObject*) { Canvas->Draw(0, 0, picture.get()); }
