// Activation and modal loops: the active form is the top of the modal stack, else the main
// form; activation and deactivation messages follow it, now or from the loop.
#include "platform/backend/desktop_internal.h"
#include "platform/backend/loop.h"

namespace platform::backend {

namespace {
// Chooses the active form and keeps the activation messages in step with it. Retarget recomputes
// the choice after each change and tells the old form at once; the new form is told at once too,
// or queued for DeliverOneActivation in the loop. The notified pointer records which form last got
// an activation, so messages stay paired. RunModal pushes an entry, runs a nested loop until there
// is a result, then unwinds.
TForm* ComputeActive(Desktop::Impl& m, const Desktop& d) {
  for (size_t i = m.modal.size(); i-- > 0;)
    if (m.modal[i].active) return m.modal[i].form;
  TForm* main = Application->MainForm;
  if (main && d.IsLive(main) && main->GetVisible()) return main;
  return nullptr;
}
}  // namespace

bool Desktop::InModal(const TForm* f) const {
  for (const ModalEntry& e : impl_->modal)
    if (e.form == f) return true;
  return false;
}

void Desktop::Retarget(bool sync) {
  Impl& m = *impl_;
  TForm* a = ComputeActive(m, *this);
  Screen->ActiveForm = a;
  if (m.notified && m.notified != a) {
    TForm* old = m.notified;
    // Cleared before the message, so a nested Retarget from the handler does not deactivate the
    // form twice.
    m.notified = nullptr;
    Guarded([&] { old->Perform(CM_DEACTIVATE); });
    // The deactivation handler may have closed or shown forms, so the choice is made again.
    a = ComputeActive(m, *this);
    Screen->ActiveForm = a;
  }
  if (a && m.notified != a) {
    if (sync) {
      m.notified = a;
      Guarded([&] { a->Perform(CM_ACTIVATE); });
    } else if (std::find(m.reactivate.begin(), m.reactivate.end(), a) == m.reactivate.end()) {
      m.reactivate.push_back(a);
    }
  }
}

bool Desktop::DeliverOneActivation() {
  Impl& m = *impl_;
  while (!m.reactivate.empty()) {
    TForm* a = m.reactivate.front();
    m.reactivate.pop_front();
    // Skips entries that went stale while queued: form gone, no longer active, or already told.
    if (!IsLive(a) || Screen->ActiveForm != a || m.notified == a) continue;
    if (m.notified) {
      TForm* old = m.notified;
      m.notified = nullptr;
      Guarded([&] { old->Perform(CM_DEACTIVATE); });
      if (!IsLive(a) || Screen->ActiveForm != a) return true;
    }
    m.notified = a;
    Guarded([&] { a->Perform(CM_ACTIVATE); });
    return true;
  }
  return false;
}

int Desktop::RunModal(TForm* f) {
  Impl& m = *impl_;
  if (InModal(f)) throw Exception("The form is already shown modally");
  f->ModalResult = mrNone;
  CancelMouse();
  // Inactive until Show returns: the form already stands among the modal forms but is not yet
  // chosen as active.
  m.modal.push_back({f, false});
  FormAccess::SetInModal(f, true);
  auto drop = [&] {
    m.modal.erase(std::remove_if(m.modal.begin(), m.modal.end(), [&](const ModalEntry& e) { return e.form == f; }),
                  m.modal.end());
    if (IsLive(f)) FormAccess::SetInModal(f, false);
  };
  try {
    f->Show();
  } catch (...) {
    drop();
    if (IsLive(f)) f->Hide();
    Retarget(false);
    throw;
  }
  for (ModalEntry& e : m.modal)
    if (e.form == f) e.active = true;
  Retarget(true);
  RunLoop([&] { return !IsLive(f) || f->ModalResult != mrNone || Application->Terminated(); });
  if (!IsLive(f)) {
    Retarget(false);
    return mrCancel;
  }
  // The loop can also end because the application terminates, which counts as a cancel.
  if (f->ModalResult == mrNone) f->ModalResult = mrCancel;
  m.reactivate.erase(std::remove(m.reactivate.begin(), m.reactivate.end(), f), m.reactivate.end());
  if (m.notified == f) m.notified = nullptr;
  Guarded([&] { f->Perform(CM_DEACTIVATE); });
  if (!IsLive(f)) {
    Retarget(false);
    return mrCancel;
  }
  // Off the stack before the last Retarget, which can then choose the form below or the main form.
  drop();
  CancelMouse();
  f->Hide();
  Retarget(false);
  return f->ModalResult;
}

}  // namespace platform::backend
