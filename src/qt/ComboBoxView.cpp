#include "qt/ComboBoxView.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "qt/KeyPress.h"
#include "qt/QtText.h"

namespace orvane {

ComboBoxView::ComboBoxView(TNxComboBox& box, QWidget* parentWidget)
    : ControlView(box, new QComboBox(parentWidget)), Combo_(static_cast<QComboBox*>(Widget())) {
  Combo_->setInsertPolicy(QComboBox::NoInsert);
  // Signals are blocked while the model's choice is applied: what arrives here is the user's.
  QObject::connect(Combo_, &QComboBox::currentIndexChanged, this,
                   [this](int index) { UserInput([this, index] { Box()->SetItemIndex(index); }); });
  InstallKeyPressHook(
      Combo_, [this] { return Box(); },
      [this](const QString& character) {
        if (!Combo_->lineEdit()) return;
        Combo_->lineEdit()->insert(character);
        UserInput([this] { Box()->SetText(FromQString(Combo_->currentText())); });
      });
}

void ComboBoxView::ApplyStyle() {
  bool editable = Box()->Style() == TComboBoxStyle::csDropDown;
  if (editable == Combo_->isEditable()) return;
  QSignalBlocker blocker(Combo_);
  Combo_->setEditable(editable);
  if (editable) {
    QObject::connect(Combo_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
      UserInput([this, text] { Box()->SetText(FromQString(text)); });
    });
  }
  ApplyChoice();
}

void ComboBoxView::ApplyItems() {
  QSignalBlocker blocker(Combo_);
  Combo_->clear();
  for (const std::string& item : Box()->Items())
    Combo_->addItem(ToQString(item));
  ApplyChoice();
}

void ComboBoxView::ApplyChoice() {
  QSignalBlocker blocker(Combo_);
  if (Combo_->currentIndex() != Box()->ItemIndex()) Combo_->setCurrentIndex(Box()->ItemIndex());
  QString text = ToQString(Box()->Text());
  if (Combo_->isEditable() && Combo_->currentText() != text) Combo_->setEditText(text);
}

void ComboBoxView::Apply(TProperty property) {
  if (!Control()) return;
  switch (property) {
  case TProperty::Style:
    ApplyStyle();
    break;
  case TProperty::Items:
    ApplyItems();
    break;
  case TProperty::Text:
  case TProperty::ItemIndex:
    ApplyChoice();
    break;
  default:
    ControlView::Apply(property);
  }
}

} // namespace orvane
