#include "qt/KeyPress.h"

#include <QKeyEvent>
#include <optional>

#include "qt/EventHook.h"
#include "qt/QtText.h"
#include "ui/Application.h"

namespace orvane {
namespace {

// The character a key event types, as the edit controls receive it; none for keys that type
// nothing (arrows, Delete, function keys).
std::optional<char> TypedCharacter(const QKeyEvent& event) {
  switch (event.key()) {
  case Qt::Key_Backspace:
    return '\b';
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return '\r';
  default:
    break;
  }
  QString text = event.text();
  if (text.size() != 1) return std::nullopt;
  std::string character = FromQString(text);
  if (character.size() != 1) return std::nullopt;
  return character[0];
}

} // namespace

void InstallKeyPressHook(QWidget* widget, std::function<TCustomEdit*()> edit,
                         std::function<void(const QString&)> insert) {
  InstallEventHook(widget, [edit = std::move(edit), insert = std::move(insert)](QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    std::optional<char> typed = TypedCharacter(*static_cast<QKeyEvent*>(event));
    TCustomEdit* control = edit();
    if (!typed || !control || !control->OnKeyPress) return false;
    char key = *typed;
    bool passes = false;
    Application().Guard([&] { passes = control->KeyPress(key); });
    if (!passes) return true;
    if (key == *typed) return false;
    insert(ToQString(std::string(1, key)));
    return true;
  });
}

} // namespace orvane
