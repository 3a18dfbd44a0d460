/*
 * Keeps both ends of the link between an action and its list in step: SetActionList edits the two
 * sides together, and each destructor clears the other's pointer, so either may be destroyed
 * first.
 */
#include "platform/vcl/actions.h"

#include <algorithm>

TAction::TAction(TComponent* AOwner) : TComponent(AOwner) {}

TAction::~TAction() { SetActionList(nullptr); }

bool TAction::Execute() {
  if (!OnExecute) return false;
  // Runs a copy, so the handler may assign OnExecute while it is running.
  TNotifyEvent handler = OnExecute;
  handler(this);
  return true;
}

void TAction::SetActionList(TActionList* List) {
  if (List == list_) return;
  if (list_) {
    auto& v = list_->actions_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  list_ = List;
  if (list_) list_->actions_.push_back(this);
}

TActionList::TActionList(TComponent* AOwner) : TComponent(AOwner) {}

TActionList::~TActionList() {
  for (TAction* a : actions_) a->list_ = nullptr;
}

TAction* TActionList::Actions(int Index) const {
  return Index >= 0 && Index < int(actions_.size()) ? actions_[size_t(Index)] : nullptr;
}
