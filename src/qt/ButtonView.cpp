#include "qt/ButtonView.h"

#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "qt/PictureWidget.h"
#include "qt/QtText.h"

namespace orvane {

ButtonView::ButtonView(TCaptionControl& button, QAbstractButton* widget)
    : ControlView(button, widget), Button_(widget) {
  Button_->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(Button_, &QAbstractButton::clicked, this,
                   [this] { UserInput([this] { Control()->Click(); }); });
}

ButtonView::ButtonView(TButton& button, QWidget* parentWidget)
    : ButtonView(static_cast<TCaptionControl&>(button), new QPushButton(parentWidget)) {
  static_cast<QPushButton*>(Button_)->setDefault(button.Default);
}

ButtonView::ButtonView(TJvXPButton& button, QWidget* parentWidget)
    : ButtonView(static_cast<TCaptionControl&>(button), new QToolButton(parentWidget)) {
  static_cast<QToolButton*>(Button_)->setAutoRaise(true);
}

void ButtonView::ApplyPicture() {
  auto* xpButton = dynamic_cast<TJvXPButton*>(Control());
  auto* tool = dynamic_cast<QToolButton*>(Button_);
  if (!xpButton || !tool) return;
  QImage picture = ToQImage(xpButton->Picture());
  tool->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
  if (!picture.isNull()) tool->setIconSize(picture.size());
  bool hasCaption = !xpButton->Caption().empty();
  tool->setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly
                           : hasCaption     ? Qt::ToolButtonTextBesideIcon
                                            : Qt::ToolButtonIconOnly);
}

void ButtonView::Apply(TProperty property) {
  if (!Control()) return;
  switch (property) {
  case TProperty::Caption:
    Button_->setText(ToQString(static_cast<TCaptionControl*>(Control())->Caption()));
    ApplyPicture();
    break;
  case TProperty::Picture:
    ApplyPicture();
    break;
  default:
    ControlView::Apply(property);
  }
}

} // namespace orvane
