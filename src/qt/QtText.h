#pragma once
// The crossing between the core's Windows-1252 text and Qt's Unicode strings.
#include <QString>
#include <string>
#include <string_view>

namespace orvane {

QString ToQString(std::string_view cp1252);
std::string FromQString(const QString& text);

} // namespace orvane
