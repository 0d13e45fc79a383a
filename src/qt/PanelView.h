#pragma once
// Panels as an opaque raised frame with their caption in the middle; also the fallback for a
// container kind without a widget of its own.
#include <QLabel>

#include "qt/ControlView.h"

namespace orvane {

class PanelView : public ControlView {
public:
  PanelView(TControl& panel, QWidget* parentWidget);

protected:
  void Apply(TProperty property) override;

private:
  QLabel* Frame_;
};

} // namespace orvane
