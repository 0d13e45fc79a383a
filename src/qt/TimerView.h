#pragma once
// Timers: a QTimer runs while the model's timer is enabled and ticks it every interval.
#include <QTimer>

#include "qt/ControlView.h"
#include "ui/Timer.h"

namespace orvane {

class TimerView : public ControlView {
public:
  explicit TimerView(TTimer& timer);
  bool Running() const { return Clock_.isActive(); }

protected:
  void Apply(TProperty property) override;

private:
  TTimer* Timer() const { return static_cast<TTimer*>(Control()); }
  QTimer Clock_;
};

} // namespace orvane
