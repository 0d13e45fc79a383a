#include "pg/PgValueText.h"

#include "db/ValueText.h"
#include "text/Cp1252.h"

#include <charconv>
#include <new>
#include <string_view>

namespace orvane::server {

double PgRealValue(const char* text, std::size_t size) {
  double value = 0;
  std::from_chars(text, text + size, value);
  return value;
}

void AppendPgEditorText(std::string& out, const PGresult* rows, int row, int column) {
  if (PQgetisnull(rows, row, column)) return;
  std::string_view text(PQgetvalue(rows, row, column),
                        static_cast<std::size_t>(PQgetlength(rows, row, column)));
  const bool tableColumn = PQftable(rows, column) != InvalidOid;
  switch (PQftype(rows, column)) {
  case kPgBool:
    if (tableColumn)
      out += text == "t" ? "TRUE" : "FALSE";
    else
      out += text == "t" ? '1' : '0';
    return;
  case kPgDate:
    if (!tableColumn) break;
    return AppendEditorDate(out, text, false);
  case kPgTimestamp:
  case kPgTimestampTz:
    if (!tableColumn) break;
    return AppendEditorDate(out, text, true);
  case kPgFloat4:
  case kPgFloat8:
  case kPgNumeric:
    return AppendEditorReal(out, PgRealValue(text.data(), text.size()));
  case kPgBytea: {
    std::size_t size = 0;
    unsigned char* bytes =
        PQunescapeBytea(reinterpret_cast<const unsigned char*>(text.data()), &size);
    if (!bytes) throw std::bad_alloc();
    out.append(reinterpret_cast<const char*>(bytes), size);
    PQfreemem(bytes);
    return;
  }
  default:
    break;
  }
  AppendUtf8AsCp1252(out, text);
}

} // namespace orvane::server
