#pragma once
// Labels as a QLabel; an auto-sized label takes the width of its text.
#include <QLabel>

#include "qt/ControlView.h"
#include "ui/Label.h"

namespace orvane {

class LabelView : public ControlView {
public:
  LabelView(TLabel& label, QWidget* parentWidget);

protected:
  void Apply(TProperty property) override;

private:
  TLabel* Label() const { return static_cast<TLabel*>(Control()); }
  void ApplySize();

  QLabel* Text_;
};

} // namespace orvane
