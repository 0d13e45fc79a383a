#include "ui/ProgressBar.h"

#include <algorithm>

namespace orvane {

void TProgressBar::SetProgress(int position, int max) {
  max = std::max(max, 0);
  position = std::clamp(position, 0, max);
  if (position == Position_ && max == Max_) return;
  Position_ = position;
  Max_ = max;
  Changed(TProperty::Style);
}

} // namespace orvane
