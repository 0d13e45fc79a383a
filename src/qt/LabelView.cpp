#include "qt/LabelView.h"

#include "qt/QtAppearance.h"
#include "qt/QtText.h"

namespace orvane {
namespace {

// A label's text sits at its top, as on the desktop the layout was drawn for: a label as tall
// as the list it names shows its caption above the list, not across its middle.
Qt::Alignment LabelAlignment(TAlignment alignment) {
  return (ToQtAlignment(alignment) & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
}

} // namespace

LabelView::LabelView(TLabel& label, QWidget* parentWidget)
    : ControlView(label, new QLabel(parentWidget)), Text_(static_cast<QLabel*>(Widget())) {
  Text_->setTextFormat(Qt::PlainText);
  Text_->setAlignment(LabelAlignment(label.Alignment()));
  // A label is drawn on its page, under the controls beside it, as on the desktop the layout
  // was drawn for: one as tall as the list it names must not take the list's clicks.
  Text_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LabelView::ApplySize() {
  TLabel& label = *Label();
  if (!label.AutoSize()) {
    Text_->setGeometry(label.Left(), label.Top(), label.Width(), label.Height());
    return;
  }
  QSize size = Text_->sizeHint();
  int height = std::max(size.height(), label.Height());
  // A right-justified label grows to the left, keeping its right edge.
  int left = label.Alignment() == TAlignment::taRightJustify
                 ? label.Left() + label.Width() - size.width()
                 : label.Left();
  Text_->setGeometry(left, label.Top(), size.width(), height);
}

void LabelView::Apply(TProperty property) {
  if (!Control()) return;
  switch (property) {
  case TProperty::Caption:
    Text_->setText(ToQString(Label()->Caption()));
    ApplySize();
    break;
  case TProperty::Alignment:
    Text_->setAlignment(LabelAlignment(Label()->Alignment()));
    ApplySize();
    break;
  case TProperty::Bounds:
  case TProperty::Style:
    ApplySize();
    break;
  case TProperty::Font:
    ControlView::Apply(property);
    ApplySize();
    break;
  case TProperty::Hint:
    // A label with a tooltip takes the pointer, so that the tooltip can show.
    Text_->setAttribute(Qt::WA_TransparentForMouseEvents, Label()->Hint().empty());
    ControlView::Apply(property);
    break;
  default:
    ControlView::Apply(property);
  }
}

} // namespace orvane
