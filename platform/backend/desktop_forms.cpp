// The forms on the desktop: which are live, their z-order, where a form first stands, its
// region, and the paints that wait for the loop.
#include "platform/backend/desktop_internal.h"

namespace platform::backend {
namespace {

// Keeps the list of forms from bottom to top and recomposes the parts of the window that a change
// touches. A form that is shown or raised is composed at once if it has been painted, while
// Invalidate only queues it until the loop calls PaintOnePending, which goes through PaintNow. The
// info map decides which form pointers are live. Removal takes the form out of the shared lists
// first, then recomposes its last place and picks a new active form.
bool InModalStack(const Desktop::Impl& m, const TForm* f) {
  for (const ModalEntry& e : m.modal)
    if (e.form == f) return true;
  return false;
}

}  // namespace

TRect OuterRect(Desktop& d, const TForm* f) {
  if (f->WindowState == wsMaximized) return TRect{0, 0, d.AreaWidth(), d.AreaHeight()};
  return TRect{f->Left, f->Top, f->Left + f->GetWidth(), f->Top + f->GetHeight()};
}

// A modal form that stays on top is skipped by the second pass and added by the third, so it
// appears once. With forms A, T, B, D, where T stays on top and D is modal, the result is A, B, D,
// T.
std::vector<TForm*> ZOrder(const Desktop::Impl& m, const std::function<bool(const TForm*)>& painted) {
  std::vector<TForm*> z;
  for (TForm* f : m.forms)
    if (OnScreen(f) && painted(f) && !f->StayOnTop && !InModalStack(m, f)) z.push_back(f);
  for (const ModalEntry& e : m.modal)
    if (OnScreen(e.form) && painted(e.form) && !e.form->StayOnTop) z.push_back(e.form);
  for (TForm* f : m.forms)
    if (OnScreen(f) && painted(f) && f->StayOnTop) z.push_back(f);
  return z;
}

void Desktop::AddForm(TForm* f) {
  impl_->forms.push_back(f);
  // Creates the empty entry that makes IsLive true for the form.
  impl_->info[f];
}

void Desktop::RemoveForm(TForm* f) {
  Impl& m = *impl_;
  // Copied before the entry is erased below, because the composition at the end still needs the
  // place the form leaves.
  TRect last = m.info.count(f) ? m.info[f].lastRect : TRect{};
  m.forms.erase(std::remove(m.forms.begin(), m.forms.end(), f), m.forms.end());
  m.modal.erase(std::remove_if(m.modal.begin(), m.modal.end(), [&](const ModalEntry& e) { return e.form == f; }),
                m.modal.end());
  m.invalid.erase(std::remove(m.invalid.begin(), m.invalid.end(), f), m.invalid.end());
  m.reactivate.erase(std::remove(m.reactivate.begin(), m.reactivate.end(), f), m.reactivate.end());
  if (m.notified == f) m.notified = nullptr;
  if (m.left.form == f) m.left.valid = false;
  if (m.right.form == f) m.right.valid = false;
  m.info.erase(f);
  if (Application->MainForm == f) {
    Application->MainForm = nullptr;
    Application->Terminate();
  }
  if (Screen->ActiveForm == f) Screen->ActiveForm = nullptr;
  ComposeAndPresent(*this, m, &presents_, last);
  Retarget(false);
}

// Looks up the pointer without following it, so it can be asked about a form that is already gone.
bool Desktop::IsLive(const TForm* f) const { return f && impl_->info.count(f); }

TForm* Desktop::FromHandle(HWND h) const {
  TForm* f = reinterpret_cast<TForm*>(h);
  return IsLive(f) ? f : nullptr;
}

void Desktop::PlaceForm(TForm* f) {
  if (FormAccess::Positioned(f)) return;
  // Set before any early return, so a form is placed once and later shows leave it where it is.
  FormAccess::SetPositioned(f);
  if (f->WindowState == wsMaximized) {
    f->Left = 0;
    f->Top = 0;
    return;
  }
  int w = f->GetWidth(), h = f->GetHeight();
  int x = f->Left, y = f->Top;
  TForm* centre = nullptr;
  switch (f->Position) {
    case poScreenCenter:
    case poDesktopCenter:
      x = (AreaWidth() - w) / 2;
      y = (AreaHeight() - h) / 2;
      break;
    case poMainFormCenter:
    case poOwnerFormCenter:
      centre = Application->MainForm;
      if (f->Position == poOwnerFormCenter) {
        if (auto* owner = dynamic_cast<TForm*>(f->Owner())) centre = owner;
      }
      if (centre && centre != f && IsLive(centre)) {
        TRect c = OuterRect(*this, centre);
        x = c.Left + (c.Width() - w) / 2;
        y = c.Top + (c.Height() - h) / 2;
      } else {
        x = (AreaWidth() - w) / 2;
        y = (AreaHeight() - h) / 2;
      }
      break;
    default:
      return;
  }
  // A form larger than the area keeps its top left corner in view: 1200 wide in an area of 1024
  // gives x = -88, raised to 0.
  f->Left = std::max(0, x);
  f->Top = std::max(0, y);
}

void Desktop::FormShown(TForm* f) {
  Impl& m = *impl_;
  PlaceForm(f);
  m.forms.erase(std::remove(m.forms.begin(), m.forms.end(), f), m.forms.end());
  m.forms.push_back(f);
  if (FormAccess::Painted(f)) ComposeForm(*this, m, &presents_, f);
  if (f == Application->MainForm) Retarget(false);
}

void Desktop::FormHidden(TForm* f) {
  Impl& m = *impl_;
  m.invalid.erase(std::remove(m.invalid.begin(), m.invalid.end(), f), m.invalid.end());
  if (m.capture && m.capture->ParentForm() == f) m.capture = nullptr;
  ComposeForm(*this, m, &presents_, f);
  Retarget(false);
}

void Desktop::BringToFront(TForm* f) {
  Impl& m = *impl_;
  if (!IsLive(f)) return;
  auto it = std::find(m.forms.begin(), m.forms.end(), f);
  if (it == m.forms.end() || it + 1 == m.forms.end()) return;
  m.forms.erase(it);
  m.forms.push_back(f);
  if (OnScreen(f) && FormAccess::Painted(f)) ComposeForm(*this, m, &presents_, f);
}

void Desktop::Invalidate(TForm* f) {
  Impl& m = *impl_;
  if (!IsLive(f) || !OnScreen(f)) return;
  if (std::find(m.invalid.begin(), m.invalid.end(), f) == m.invalid.end()) m.invalid.push_back(f);
}

void Desktop::PaintNow(TForm* f) {
  Impl& m = *impl_;
  if (!IsLive(f) || !OnScreen(f)) return;
  // Taken off the queue before painting, so an Invalidate from inside the paint handler queues
  // another paint instead of being lost.
  m.invalid.erase(std::remove(m.invalid.begin(), m.invalid.end(), f), m.invalid.end());
  Guarded([&] {
    f->EnsurePicture();
    f->Perform(WM_ERASEBKGND);
    f->Perform(WM_PAINT);
  });
  // The handlers may have destroyed the form.
  if (!IsLive(f)) return;
  FormAccess::SetPainted(f, true);
  if (OnScreen(f) && !ComposeChangedRows(*this, m, &presents_, f)) ComposeForm(*this, m, &presents_, f);
}

bool Desktop::PaintOnePending() {
  Impl& m = *impl_;
  // Forms that died or were hidden while queued are dropped without counting as work. One paint
  // per call lets the loop handle input in between.
  while (!m.invalid.empty()) {
    TForm* f = m.invalid.front();
    m.invalid.erase(m.invalid.begin());
    if (IsLive(f) && OnScreen(f)) {
      PaintNow(f);
      return true;
    }
  }
  return false;
}

bool Desktop::HasPending() const { return !impl_->invalid.empty() || !impl_->reactivate.empty(); }

void Desktop::SetRegion(TForm* f, std::unique_ptr<Region> r) {
  Impl& m = *impl_;
  if (!IsLive(f)) return;
  m.info[f].region = std::move(r);
  // The shown record compares regions by address, and a new region may get the address of the
  // freed one, so the record is dropped.
  m.shownValid = false;
  if (OnScreen(f) && FormAccess::Painted(f)) {
    TRect o = OuterRect(*this, f);
    ComposeAndPresent(*this, m, &presents_, o);
  }
}

}  // namespace platform::backend
