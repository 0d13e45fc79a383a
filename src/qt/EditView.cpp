#include "qt/EditView.h"

#include <QSignalBlocker>

#include "qt/DatePopup.h"
#include "qt/KeyPress.h"
#include "qt/QtAppearance.h"
#include "qt/QtText.h"

namespace orvane {

EditView::EditView(TCustomEdit& edit, QWidget* parentWidget)
    : ControlView(edit, new QLineEdit(parentWidget)), Line_(static_cast<QLineEdit*>(Widget())) {
  if (IsDatePicker()) {
    Line_->setInputMask("00/00/0000;_");
    AttachDatePopup(
        Line_, [this] { return dynamic_cast<TNxDatePicker*>(Control()); },
        [this](const std::string& text) { UserInput([this, text] { Edit()->SetText(text); }); });
  }
  QObject::connect(Line_, &QLineEdit::textEdited, this,
                   [this] { UserInput([this] { Edit()->SetText(ShownText()); }); });
  InstallKeyPressHook(
      Line_, [this] { return Edit(); },
      [this](const QString& character) {
        Line_->insert(character);
        UserInput([this] { Edit()->SetText(ShownText()); });
      });
}

bool EditView::IsDatePicker() const {
  return dynamic_cast<TNxDatePicker*>(Control());
}

std::string EditView::ShownText() const {
  // With its mask, a date picker's blank places read as "_".
  return FromQString(IsDatePicker() ? Line_->displayText() : Line_->text());
}

void EditView::ApplyText() {
  const std::string& text = Edit()->Text();
  if (ShownText() == text) return;
  QSignalBlocker blocker(Line_);
  int cursor = Line_->cursorPosition();
  if (IsDatePicker() && text == TNxDatePicker::EmptyMask)
    Line_->clear();
  else
    Line_->setText(ToQString(text));
  Line_->setCursorPosition(std::min(cursor, static_cast<int>(Line_->text().size())));
}

void EditView::ApplyMaxLength() {
  // A date picker's mask sets its length.
  if (IsDatePicker()) return;
  int maxLength = Edit()->MaxLength() > 0 ? Edit()->MaxLength() : 32767;
  if (maxLength == Line_->maxLength()) return;
  // Qt resets the text (and moves the cursor to its end) when the length changes.
  int cursor = Line_->cursorPosition();
  QSignalBlocker blocker(Line_);
  Line_->setMaxLength(maxLength);
  Line_->setCursorPosition(std::min(cursor, static_cast<int>(Line_->text().size())));
}

void EditView::Apply(TProperty property) {
  if (!Control()) return;
  switch (property) {
  case TProperty::Text:
    ApplyText();
    break;
  case TProperty::ReadOnly:
    Line_->setReadOnly(Edit()->ReadOnly());
    break;
  case TProperty::Alignment:
    Line_->setAlignment(ToQtAlignment(Edit()->Alignment()));
    break;
  case TProperty::Style:
    ApplyMaxLength();
    break;
  default:
    ControlView::Apply(property);
  }
}

} // namespace orvane
