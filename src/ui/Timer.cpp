#include "ui/Timer.h"

namespace orvane {

void TTimer::SetInterval(int interval) {
  if (interval == Interval_) return;
  Interval_ = interval;
  Changed(TProperty::Interval);
}

void TTimer::Tick() {
  if (Enabled() && OnTimer) OnTimer(*this);
}

} // namespace orvane
