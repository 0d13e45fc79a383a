#include "qt/ProgressBarView.h"

#include "qt/QtText.h"

namespace orvane {

ProgressBarView::ProgressBarView(TProgressBar& bar, QWidget* parentWidget)
    : ControlView(bar, new QProgressBar(parentWidget)),
      Progress_(static_cast<QProgressBar*>(Widget())) {
  Progress_->setTextVisible(true);
  Progress_->setAlignment(Qt::AlignCenter);
}

void ProgressBarView::Apply(TProperty property) {
  if (!Control()) return;
  switch (property) {
  case TProperty::Caption:
    Progress_->setFormat(ToQString(Bar()->Caption()));
    break;
  case TProperty::Style:
    Progress_->setRange(0, Bar()->Max());
    Progress_->setValue(Bar()->Position());
    break;
  default:
    ControlView::Apply(property);
  }
}

} // namespace orvane
