#include "qt/QtDesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QUrl>

#include "qt/QtText.h"

namespace orvane {

bool QtDesktop::OpenUrl(std::string_view url) {
  return QDesktopServices::openUrl(QUrl(ToQString(url)));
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
