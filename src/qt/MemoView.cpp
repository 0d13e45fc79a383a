#include "qt/MemoView.h"

#include <QSignalBlocker>

#include "qt/KeyPress.h"
#include "qt/QtText.h"

namespace orvane {

MemoView::MemoView(TCustomMemo& memo, QWidget* parentWidget)
    : ControlView(memo, new QPlainTextEdit(parentWidget)),
      Editor_(static_cast<QPlainTextEdit*>(Widget())) {
  Editor_->setTabChangesFocus(true);
  // Signals are blocked while the model's text is applied: what arrives here is the user's.
  QObject::connect(Editor_, &QPlainTextEdit::textChanged, this,
                   [this] { UserInput([this] { Memo()->SetText(ShownText()); }); });
  InstallKeyPressHook(
      Editor_, [this] { return Memo(); },
      [this](const QString& character) { Editor_->insertPlainText(character); });
}

std::string MemoView::ShownText() const {
  QString text = Editor_->toPlainText();
  text.replace('\n', "\r\n");
  return FromQString(text);
}

void MemoView::ApplyText() {
  if (ShownText() == Memo()->Text()) return;
  QString text = ToQString(Memo()->Text());
  text.replace("\r\n", "\n");
  QSignalBlocker blocker(Editor_);
  Editor_->setPlainText(text);
  // Progress lines are appended: keep the last one in sight.
  Editor_->moveCursor(QTextCursor::End);
}

void MemoView::Apply(TProperty property) {
  if (!Control()) return;
  switch (property) {
  case TProperty::Text:
    ApplyText();
    break;
  case TProperty::ReadOnly:
    Editor_->setReadOnly(Memo()->ReadOnly());
    break;
  default:
    ControlView::Apply(property);
  }
}

} // namespace orvane
