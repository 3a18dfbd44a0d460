// Timers of the message loop: a timer fires only while a message loop runs (Run, any
// ShowModal), never during blocking work, Repaint, Sleep or WaitFor. A late timer fires once;
// the next period counts from then.
#pragma once
#include "platform/vcl/controls.h"

class TTimer : public TComponent {
public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  // Accessors of the properties below.
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool Value);       // off to on starts a new period; on to on changes nothing
  unsigned GetInterval() const { return interval_; }
  void SetInterval(unsigned Value);  // milliseconds of layer time; a running timer starts again

  TProperty<TTimer, bool, &TTimer::GetEnabled, &TTimer::SetEnabled> Enabled{this};
  TProperty<TTimer, unsigned, &TTimer::GetInterval, &TTimer::SetInterval> Interval{this};
  TNotifyEvent OnTimer;  // Sender: the timer. Exceptions go to the standard error box.

private:
  bool enabled_ = true;
  unsigned interval_ = 1000;
};
