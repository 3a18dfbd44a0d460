/*
 * Lays one picture over the middle of the display and takes it off again. Show paints into the
 * display alone, so the scene still holds the board beneath, and Hide copies that area back. Live
 * views enter a list on construction and leave it on destruction, which lets ViewOf find the view
 * of a given form.
 */
#include "_cpow.h"

#include <algorithm>
#include <vector>

#include "_cblad.h"
#include "_cludek.h"
#include "_ekran.h"
#include "_kontrolki.h"
#include "picturelibs/pow.h"

namespace {
// The views that live, each with its owner (main thread only).
std::vector<CPow*>& Views() {
  static std::vector<CPow*> views;
  return views;
}
}  // namespace

CPow::CPow(TCanvas* display, TCanvas* scene, CLudek* vehicle, TForm* owner)
    : TImage(owner), display(display), scene(scene), vehicle(vehicle), owner(owner) {
  Visible = false;
  Views().push_back(this);
}

CPow::~CPow() { std::erase(Views(), this); }

CPow* CPow::ViewOf(const TComponent* form) {
  if (!form) return nullptr;
  for (CPow* v : Views())
    if (v->Owner() == form) return v;
  return nullptr;
}

// Only the halves are truncated; the size stays exactly w x h. On an 800x600 layout a 301x200
// picture gives left 400 - 150 = 250, top 200, right 551, bottom 400.
TRect CPow::CentredRect(int w, int h) {
  int left = ScreenWidth / 2 - w / 2;
  int top = ScreenHeight / 2 - h / 2;
  return Rect(left, top, left + w, top + h);
}

void CPow::RestoreBoard() {
  if (display && scene) display->CopyRect(shownRect, scene, shownRect);
}

void CPow::Show(const AnsiString& name, const TRect& /*itemRect*/, TWinControl* parent) {
  // The old picture goes first, while shownRect still has its size; further down the rectangle is
  // overwritten.
  if (shown) {
    RestoreBoard();
    picture.reset();
    shown = false;
  }
  Parent = parent;
  Visible = true;
  Enabled = true;

  try {
    // Loaded apart from the member, so a failed load leaves picture empty.
    auto next = std::make_unique<TBitmap>();
    if (name.Pos("//") > 0) {
      TJPEGImage jpeg;
      jpeg.LoadFromFile(name);
      next->Assign(&jpeg);
    } else if (!OtworzPowBMP(name, next.get())) {
      throw EFOpenError("No picture \"" + name + "\" in the library");
    }
    picture = std::move(next);
  } catch (...) {
    LogFailureCause("enlarged view");
    // Nothing is shown, and the view takes no clicks meant for the board under it.
    Visible = false;
    Enabled = false;
    if (owner) owner->Repaint();
    CBlad(1, kMissingDataText).Show();
    return;
  }

  shownRect = CentredRect(picture->Width(), picture->Height());
  SetBounds(shownRect.Left, shownRect.Top, shownRect.Width(), shownRect.Height());
  if (display)
    display->CopyRect(shownRect, picture->Canvas(), Rect(0, 0, picture->Width(), picture->Height()));
  if (owner) owner->Repaint();
  shown = true;
}

void CPow::Hide() {
  if (!shown) return;
  Visible = false;
  Enabled = false;
  RestoreBoard();
  // Comes after the scene copy, which would otherwise cover it.
  if (vehicle) vehicle->Draw();
  if (owner) owner->Repaint();
  picture.reset();
  shown = false;
}

void CPow::WndProc(TMessage& Message) {
  if (!ParentIsActiveForm(this)) return;
  if (Message.Msg == WM_LBUTTONUP || Message.Msg == WM_RBUTTONUP) Hide();
  if (Message.Msg != CM_VISIBLECHANGED) TImage::WndProc(Message);
}
