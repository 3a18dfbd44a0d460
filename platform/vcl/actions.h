// Actions: a named command with its execute handler, and the list that groups them.
#pragma once
#include <vector>

#include "platform/vcl/controls.h"

class TActionList;

class TAction : public TComponent {
public:
  explicit TAction(TComponent* AOwner);
  ~TAction() override;

  TNotifyEvent OnExecute;  // Sender: the action, or the control whose click runs it
  // Runs OnExecute with the action as Sender; false when there is none.
  bool Execute();

  TActionList* GetActionList() const { return list_; }
  void SetActionList(TActionList* List);
  TProperty<TAction, TActionList*, &TAction::GetActionList, &TAction::SetActionList> ActionList{this};

private:
  friend class TActionList;
  TActionList* list_ = nullptr;
};

class TActionList : public TComponent {
public:
  explicit TActionList(TComponent* AOwner);
  ~TActionList() override;

  int ActionCount() const { return int(actions_.size()); }
  TAction* Actions(int Index) const;

private:
  friend class TAction;
  std::vector<TAction*> actions_;
};
