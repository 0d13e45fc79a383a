#include "qt/QtApplication.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include "platform/EventLog.h"
#include "qt/QtAppearance.h"
#include "qt/QtText.h"
#include "ui/Application.h"

namespace orvane {

void ProcessPendingMessages() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void InstallFrenchTranslations() {
  // The editor speaks French whatever the session's locale: Qt's own dialogs and menus too.
  // Read once, installed in each application: a process may create one after another.
  static QTranslator translator;
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (translator.isEmpty())
    static_cast<void>(
        translator.load(QLocale(QLocale::French, QLocale::France), "qtbase", "_", folder));
  QCoreApplication::removeTranslator(&translator);
  if (translator.isEmpty() || !QCoreApplication::installTranslator(&translator))
    WriteLog("Traductions de Qt introuvables dans " + folder.toStdString() +
             " : les boutons et menus de Qt restent en anglais");
}

void InstallApplicationHooks() {
  InstallFontSubstitutes();
  InstallFrenchTranslations();
  TApplication& application = Application();
  application.OnCursorChange = [](TCursor cursor) {
    while (QGuiApplication::overrideCursor())
      QGuiApplication::restoreOverrideCursor();
    if (cursor == TCursor::crHourGlass) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  };
  // The box carries the title of the window it belongs to, as the user knows it.
  application.OnException = [](const std::string& message) {
    QWidget* window = QApplication::activeWindow();
    const QString title = window && !window->windowTitle().isEmpty()
                              ? window->windowTitle()
                              : QApplication::applicationDisplayName();
    QMessageBox::critical(window, title, ToQString(message));
  };
  application.OnProcessMessages = ProcessPendingMessages;
  // A cursor set before the hooks existed.
  application.OnCursorChange(application.Cursor());
}

} // namespace orvane
