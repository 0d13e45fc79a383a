#include "qt/TimerView.h"

namespace orvane {

TimerView::TimerView(TTimer& timer) : ControlView(timer, nullptr) {
  QObject::connect(&Clock_, &QTimer::timeout, this,
                   [this] { UserInput([this] { Timer()->Tick(); }); });
}

void TimerView::Apply(TProperty property) {
  if (!Control() || (property != TProperty::Enabled && property != TProperty::Interval)) return;
  if (Timer()->Enabled())
    Clock_.start(Timer()->Interval());
  else
    Clock_.stop();
}

} // namespace orvane
