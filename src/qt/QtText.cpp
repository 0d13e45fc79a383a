#include "qt/QtText.h"

#include "text/Cp1252.h"

namespace orvane {

QString ToQString(std::string_view cp1252) {
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

std::string FromQString(const QString& text) {
  return Utf8ToCp1252(text.toStdString());
}

} // namespace orvane
