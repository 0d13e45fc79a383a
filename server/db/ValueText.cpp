#include "db/ValueText.h"

#include "text/Cp1252.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace orvane::server {
namespace {

bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string_view StoredText(sqlite3_stmt* statement, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, sqlite3_column_bytes(statement, column))
              : std::string_view();
}

} // namespace

ColumnKind KindOfDeclaredType(const char* declaredType) {
  if (!declaredType) return ColumnKind::Other;
  const std::string upper = UpperCase(declaredType);
  if (upper.find("DATETIME") != std::string::npos || upper.find("TIMESTAMP") != std::string::npos)
    return ColumnKind::DateTime;
  if (upper.find("DATE") != std::string::npos) return ColumnKind::Date;
  if (upper.find("BOOL") != std::string::npos) return ColumnKind::Boolean;
  return ColumnKind::Other;
}

std::string EditorDate(std::string_view iso, bool withTime) {
  std::string shown;
  AppendEditorDate(shown, iso, withTime);
  return shown;
}

void AppendEditorDate(std::string& out, std::string_view iso, bool withTime) {
  bool isIsoDate = iso.size() >= 10 && iso[4] == '-' && iso[7] == '-' &&
                   IsDigits(iso.substr(0, 4)) && IsDigits(iso.substr(5, 2)) &&
                   IsDigits(iso.substr(8, 2));
  if (!isIsoDate) return AppendUtf8AsCp1252(out, iso);
  const char shown[] = {iso[8], iso[9], '/', iso[5], iso[6], '/', iso[0], iso[1], iso[2], iso[3]};
  out.append(shown, sizeof shown);
  std::string_view time = iso.substr(10);
  if (withTime && time.size() > 1 && (time[0] == ' ' || time[0] == 'T')) {
    out += ' ';
    out.append(time.substr(1));
  }
}

std::string EditorReal(double value) {
  std::string text;
  AppendEditorReal(text, value);
  return text;
}

void AppendEditorReal(std::string& out, double value) {
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  out.append(buffer, result.ptr);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  std::string text;
  AppendColumnText(text, statement, column,
                   KindOfDeclaredType(sqlite3_column_decltype(statement, column)));
  return text;
}

void AppendColumnText(std::string& out, sqlite3_stmt* statement, int column, ColumnKind kind) {
  int storage = sqlite3_column_type(statement, column);
  if (storage == SQLITE_NULL) return;
  switch (kind) {
  case ColumnKind::Date:
    return AppendEditorDate(out, StoredText(statement, column), false);
  case ColumnKind::DateTime:
    return AppendEditorDate(out, StoredText(statement, column), true);
  case ColumnKind::Boolean:
    out += sqlite3_column_int64(statement, column) != 0 ? "TRUE" : "FALSE";
    return;
  case ColumnKind::Other:
    break;
  }
  if (storage == SQLITE_FLOAT) {
    AppendEditorReal(out, sqlite3_column_double(statement, column));
  } else if (storage == SQLITE_INTEGER) { // as SQLite would write it, without making it text
    char digits[24];
    auto written = std::to_chars(digits, digits + sizeof digits,
                                 static_cast<long long>(sqlite3_column_int64(statement, column)));
    out.append(digits, written.ptr);
  } else if (storage == SQLITE_BLOB) {
    auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    out.append(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
  } else {
    AppendUtf8AsCp1252(out, StoredText(statement, column));
  }
}

std::optional<std::string> JournalText(sqlite3_value* value) {
  if (!value) return std::nullopt;
  switch (sqlite3_value_type(value)) {
  case SQLITE_NULL:
    return std::nullopt;
  case SQLITE_INTEGER:
    return std::to_string(sqlite3_value_int64(value));
  case SQLITE_FLOAT:
    return EditorReal(sqlite3_value_double(value));
  case SQLITE_BLOB:
    return "(" + std::to_string(sqlite3_value_bytes(value)) + " octets)";
  default:
    return std::string(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                       static_cast<std::size_t>(sqlite3_value_bytes(value)));
  }
}

} // namespace orvane::server
