/*
 * Turns a word's JPEG into a card bitmap and plays the word's sound, alone or while its enlarged
 * picture is shown. Enlarge runs Speak between showing and hiding the view.
 */
#include "_ckarta.h"

#include "_cpow.h"
#include "platform/win/paths.h"
#include "platform/win/sound.h"

CKarta::CKarta(int x, int y, TCanvas* display, TCanvas* background, TCanvas* scene, CSlowo word,
               AnsiString directory, TWinControl* owner, bool /*style*/, bool active)
    : CObraz(owner, display, background, scene, active), directory(directory), word(word) {
  try {
    CountLive();
    Visible = true;
    Parent = owner;
    TJPEGImage jpeg;
    jpeg.LoadFromFile(directory + this->word.word + PictureSuffix() + ".xji");
    picture = std::make_unique<TBitmap>();
    picture->Assign(&jpeg);
    Width = picture->Width();
    Height = picture->Height();
    PlaceAt(x, y);
  } catch (CBlad&) {
    throw;
  } catch (...) {
    LogFailureCause("card");
    throw CBlad(1, kMissingDataText);
  }
}

CKarta::~CKarta() = default;

bool CKarta::Speak() {
  AnsiString file = AnsiString("Data\\Res\\Snd\\") + word.word + ".snd";
  if (!FileExists(file)) return false;
  // The result is ignored, so true means the file exists, not that it was heard.
  PlaySoundA(file.c_str(), nullptr, SND_SYNC | SND_NOSTOP);
  return true;
}

void CKarta::Enlarge() {
  CPow* view = CPow::ViewOf(GetParent());
  if (view) view->Show(directory + "Pow//" + word.word + "_b.xji", screenRect, GetParent());
  Speak();
  // The pause starts after the sound ends: a 900 ms word keeps the view up about 1300 ms, a
  // missing one about 400.
  Sleep(400);
  if (view) view->Hide();
}
