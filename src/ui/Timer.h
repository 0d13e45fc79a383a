#pragma once
// A timer: while it is enabled, something outside the model (the view's clock, or a test)
// calls Tick every Interval milliseconds, which runs OnTimer. Its Enabled is the control's.
#include "ui/Control.h"

namespace orvane {

class TTimer : public TControl {
public:
  std::string_view ClassName() const override { return "TTimer"; }

  int Interval() const { return Interval_; }
  void SetInterval(int interval);

  // One period has passed: runs OnTimer when the timer is enabled.
  void Tick();
  TNotifyEvent OnTimer;

private:
  int Interval_ = 1000;
};

} // namespace orvane
