#pragma once
// How one stored value reads in the documents the editor receives. The database holds UTF-8
// text, dates as ISO text ("yyyy-mm-dd", optionally followed by " hh:mm:ss") and booleans as
// 0/1 (or true/false); the editor expects Windows-1252 text, dates "dd/mm/yyyy", booleans
// TRUE/FALSE and reals with "." as decimal point.
#include "db/Query.h"

#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>

namespace orvane::server {

// The kind of a column by its declared SQLite type: DATETIME or TIMESTAMP, DATE, BOOL...
ColumnKind KindOfDeclaredType(const char* declaredType);

// "yyyy-mm-dd[ hh:mm:ss]" → "dd/mm/yyyy" (and " hh:mm:ss" with `withTime` when a time is
// stored); anything else comes back as stored, in Windows-1252.
std::string EditorDate(std::string_view iso, bool withTime);
void AppendEditorDate(std::string& out, std::string_view iso, bool withTime);
// A real with "." and no exponent, in the shortest form that reads back the same.
std::string EditorReal(double value);
void AppendEditorReal(std::string& out, double value);

// The value of `column` of the current row of `statement`, as the editor expects it, by the
// column's declared type: DATE → "dd/mm/yyyy"; DATETIME → "dd/mm/yyyy" followed by
// " hh:mm:ss" when a time is stored; BOOLEAN → "TRUE"/"FALSE"; a real with "." and no
// exponent; NULL → empty text. Text comes back as Windows-1252 bytes.
std::string ColumnText(sqlite3_stmt* statement, int column);
// The same with the column's kind already known (it is the same for every row), appended to
// `out`.
void AppendColumnText(std::string& out, sqlite3_stmt* statement, int column, ColumnKind kind);

// A value as the journal keeps it (ChangedRow.h), in UTF-8: nothing for NULL (or no value),
// an integer's digits, a real as EditorReal writes it, a text as stored, a blob as its size.
std::optional<std::string> JournalText(sqlite3_value* value);

} // namespace orvane::server
