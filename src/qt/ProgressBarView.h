#pragma once
// Progress bars as a QProgressBar showing the model's caption over the bar.
#include <QProgressBar>

#include "qt/ControlView.h"
#include "ui/ProgressBar.h"

namespace orvane {

class ProgressBarView : public ControlView {
public:
  ProgressBarView(TProgressBar& bar, QWidget* parentWidget);

protected:
  void Apply(TProperty property) override;

private:
  TProgressBar* Bar() const { return static_cast<TProgressBar*>(Control()); }

  QProgressBar* Progress_;
};

} // namespace orvane
