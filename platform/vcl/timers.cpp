/*
 * Tells the backend loop when a timer is created, destroyed, switched on or given a new interval
 * while enabled; switching off only clears the flag.
 */
#include "platform/vcl/timers.h"

#include "platform/backend/loop.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { platform::backend::TimerChanged(this); }

TTimer::~TTimer() { platform::backend::TimerDestroyed(this); }

void TTimer::SetEnabled(bool Value) {
  if (Value == enabled_) return;
  enabled_ = Value;
  if (enabled_) platform::backend::TimerChanged(this);
}

void TTimer::SetInterval(unsigned Value) {
  if (Value == interval_) return;
  interval_ = Value;
  if (enabled_) platform::backend::TimerChanged(this);
}
