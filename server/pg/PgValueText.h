#pragma once
// How a value of a PostgreSQL result reads for the editor: the same text as SQLite's reading
// of the same stored value (db/ValueText.h). SQLite reads a table's column by its declared
// type (dates "dd/mm/yyyy", booleans TRUE/FALSE) and an expression by what it holds (dates as
// their ISO text, booleans as 1 and 0); PostgreSQL's values come as text, read by their type.
#include <libpq-fe.h>

#include <string>

namespace orvane::server {

// Type identifiers of PostgreSQL's built-in types (pg_type.oid), fixed since they exist.
inline constexpr Oid kPgBool = 16, kPgBytea = 17, kPgInt8 = 20, kPgInt2 = 21, kPgInt4 = 23,
                     kPgFloat4 = 700, kPgFloat8 = 701, kPgDate = 1082, kPgTimestamp = 1114,
                     kPgTimestampTz = 1184, kPgNumeric = 1700;

inline bool IsPgInteger(Oid type) {
  return type == kPgInt8 || type == kPgInt2 || type == kPgInt4;
}
inline bool IsPgReal(Oid type) {
  return type == kPgFloat4 || type == kPgFloat8 || type == kPgNumeric;
}

// The text of a real as PostgreSQL writes it, read whatever the process's locale.
double PgRealValue(const char* text, std::size_t size);

// Appends the value of `column` in `row` of `rows` as the editor reads it, in Windows-1252;
// nothing for NULL.
void AppendPgEditorText(std::string& out, const PGresult* rows, int row, int column);

} // namespace orvane::server
