/*
 * Loads a picture and its mask as a pair and paints them at one position into two surfaces. Load
 * comes before SetPosition, whose rectangles use the size Load sets.
 */
#include "_cgraf.h"

#include "_cblad.h"
#include "_kontrolki.h"
#include "_rysowanie.h"

CGraf::CGraf(TCanvas* display, TCanvas* background, TCanvas* scene, TWinControl* owner)
    : TImage(owner),
      picture(std::make_unique<TBitmap>()),
      mask(std::make_unique<TBitmap>()),
      display(display),
      background(background),
      scene(scene) {
  Visible = true;
  Parent = owner;
}

CGraf::~CGraf() = default;

void CGraf::Load(const AnsiString& directory, const AnsiString& name) {
  AnsiString ending = PictureSuffix() + ".xbi";
  try {
    // A failed Load leaves both pointers null; making new bitmaps here lets a later Load succeed.
    if (!picture) picture = std::make_unique<TBitmap>();
    if (!mask) mask = std::make_unique<TBitmap>();
    picture->LoadFromFile(directory + name + ending);
    mask->LoadFromFile(directory + "m" + name + ending);
  } catch (...) {
    LogFailureCause("masked picture");
    // Dropping both keeps Draw from pairing a new picture with an old mask.
    picture.reset();
    mask.reset();
    throw CBlad(1, kMissingDataText);
  }
  Width = picture->Width();
  Height = picture->Height();
}

TRect CGraf::SetPosition(int left, int top) {
  Left = left;
  Top = top;
  // At (10, 20) with size 30 by 40 this is (10, 20, 40, 60). A later Load does not update it.
  screenRect = Rect(left, top, left + Width, top + Height);
  sourceRect = Rect(0, 0, Width, Height);
  return screenRect;
}

void CGraf::Draw() {
  if (!Visible || !picture || !mask) return;
  MaskedDraw(display, Left, Top, mask.get(), picture.get());
  MaskedDraw(scene, Left, Top, mask.get(), picture.get());
}

void CGraf::WndProc(TMessage& Message) {
  if (!ParentIsActiveForm(this)) return;
  if (Message.Msg != CM_VISIBLECHANGED) TImage::WndProc(Message);
}
