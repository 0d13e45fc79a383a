#include "qt/ComboBoxView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "qt/KeyPress.h"
#include "qt/QtText.h"

namespace orvane {

// The box's widget. Styles give the drop-down list of an editable box (some styles, of every
// box) only the box's own width, which cuts the longer items: this list opens at least as wide
// as its widest item.
class ChoiceComboBox : public QComboBox {
public:
  using QComboBox::QComboBox;

  void showPopup() override {
    QAbstractItemView* list = view();
    int width = std::max(list->sizeHintForColumn(0), 0) + 2 * list->frameWidth();
    if (count() > maxVisibleItems()) width += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(width);
    QComboBox::showPopup();
  }

  // Whether the text shown is wider than the room the box gives it.
  bool TextIsCut() const {
    // The line edit keeps two pixels either side of its text, the list's label less.
    constexpr int TextMargins = 4;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return fontMetrics().horizontalAdvance(currentText()) > field.width() - TextMargins;
  }
};

ComboBoxView::ComboBoxView(TNxComboBox& box, QWidget* parentWidget)
    : ControlView(box, new ChoiceComboBox(parentWidget)),
      Combo_(static_cast<ChoiceComboBox*>(Widget())) {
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
  ApplyToolTip();
}

void ComboBoxView::ApplyToolTip() {
  Combo_->setToolTip(Combo_->TextIsCut() ? Combo_->currentText() : ToQString(Box()->Hint()));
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
  case TProperty::Bounds:
  case TProperty::Font:
  case TProperty::Hint:
    ControlView::Apply(property);
    ApplyToolTip();
    break;
  default:
    ControlView::Apply(property);
  }
}

} // namespace orvane
