#include "qt/PanelView.h"

#include "qt/QtText.h"

namespace orvane {

PanelView::PanelView(TControl& panel, QWidget* parentWidget)
    : ControlView(panel, new QLabel(parentWidget)), Frame_(static_cast<QLabel*>(Widget())) {
  Frame_->setTextFormat(Qt::PlainText);
  Frame_->setAlignment(Qt::AlignCenter);
  // A panel over the pages, as the search's, stands out from them by a clear frame.
  Frame_->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
}

void PanelView::Apply(TProperty property) {
  if (!Control()) return;
  switch (property) {
  case TProperty::Caption:
    if (auto* captioned = dynamic_cast<TCaptionControl*>(Control()))
      Frame_->setText(ToQString(captioned->Caption()));
    break;
  case TProperty::Color:
    ControlView::Apply(property);
    // A panel hides what lies behind it, whatever its colour.
    Frame_->setAutoFillBackground(true);
    break;
  default:
    ControlView::Apply(property);
  }
}

} // namespace orvane
