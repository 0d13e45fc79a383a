#include "qt/QtApplication.h"

#include <QApplication>
#include <QMessageBox>

#include "qt/QtAppearance.h"
#include "qt/QtText.h"
#include "ui/Application.h"

namespace orvane {

void ProcessPendingMessages() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void InstallApplicationHooks() {
  InstallFontSubstitutes();
  TApplication& application = Application();
  application.OnCursorChange = [](TCursor cursor) {
    while (QGuiApplication::overrideCursor())
      QGuiApplication::restoreOverrideCursor();
    if (cursor == TCursor::crHourGlass) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  };
  application.OnException = [](const std::string& message) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                          ToQString(message));
  };
  application.OnProcessMessages = ProcessPendingMessages;
  // A cursor set before the hooks existed.
  application.OnCursorChange(application.Cursor());
}

} // namespace orvane
