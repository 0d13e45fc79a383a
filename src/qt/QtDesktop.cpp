#include "qt/QtDesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "qt/QtText.h"

namespace orvane {

bool QtDesktop::OpenUrl(std::string_view url) {
  // Qt only starts xdg-open and reports success whatever it finds; xdg-open itself tells when
  // no opener is there (an exit status other than 0, at once). One still running after a
  // moment has handed the URL to a viewer that runs in front of it.
  const QString opener = QStandardPaths::findExecutable("xdg-open");
  if (opener.isEmpty()) return QDesktopServices::openUrl(QUrl(ToQString(url)));
  auto* process = new QProcess(QCoreApplication::instance());
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->start(opener, {ToQString(url)});
  if (!process->waitForStarted()) {
    process->deleteLater();
    return false;
  }
  if (!process->waitForFinished(OpenerAnswerMs)) return true;
  return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

void QtDesktop::Beep() {
  QApplication::beep();
}

std::optional<std::string> QtDesktop::ChooseFolder(std::string_view title,
                                                   std::string_view initialFolder,
                                                   bool allowNewFolder) {
  QFileDialog::Options options = QFileDialog::ShowDirsOnly;
  // A read-only dialog offers no command for creating a folder.
  if (!allowNewFolder) options |= QFileDialog::ReadOnly;
  // The folders are the system's bytes both ways: a name that Windows-1252 lacks stays whole.
  const QString initial = QFile::decodeName(
      QByteArray(initialFolder.data(), static_cast<qsizetype>(initialFolder.size())));
  QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), ToQString(title),
                                                     initial, options);
  if (folder.isEmpty()) return std::nullopt;
  return QFile::encodeName(folder).toStdString();
}

std::optional<std::string> QtDesktop::ChooseSaveFile(std::string_view title,
                                                     std::string_view suggestedName,
                                                     std::string_view filter) {
  // The dialog asks before it replaces a file that exists.
  const QString file = QFileDialog::getSaveFileName(QApplication::activeWindow(), ToQString(title),
                                                    QDir::home().filePath(ToQString(suggestedName)),
                                                    ToQString(filter));
  if (file.isEmpty()) return std::nullopt;
  return QFile::encodeName(file).toStdString();
}

} // namespace orvane
