#pragma once
// A progress bar: Position steps of Max done, with its caption written over the bar
// ("photo 2 / 3").
#include "ui/Control.h"

namespace orvane {

class TProgressBar : public TCaptionControl {
public:
  std::string_view ClassName() const override { return "TProgressBar"; }

  int Max() const { return Max_; }
  int Position() const { return Position_; }
  // Position is kept within 0 to max.
  void SetProgress(int position, int max);

private:
  int Max_ = 100;
  int Position_ = 0;
};

} // namespace orvane
