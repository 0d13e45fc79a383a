#pragma once
// The editor writes its statements in the dialect of an Access database. This turns them into
// the dialect of the database behind the server, one back end per database, on the same
// tokens: dates "#mm/dd/yyyy#" become ISO text, "isNull(x)" becomes "(x IS NULL)",
// "Delete * from" loses its "*", "SELECT TOP n" becomes a "LIMIT n" at the end, and the result
// columns of a SELECT keep the names as the statement writes them (the editor looks for "idtVO",
// whatever the table declares). Quoted strings are never touched.
#include "sql/ClientSchema.h"

#include <string>
#include <string_view>

namespace orvane::server {

// SQLite: True and False become 1 and 0; names stay as written, as SQLite compares them
// without regard to case. `accessSql` is UTF-8. Throws ScriptError for a date literal that is
// not a valid date.
std::string TranslateAccessSql(std::string_view accessSql);

// PostgreSQL, whose names are case-sensitive once quoted: every name of `schema` is quoted in
// the schema's spelling, whatever its case in the statement ("idTVO" → "idtVO"), and
// "[names with blanks]" are quoted; True and False become TRUE and FALSE; the markers ":NewID"
// and ":NewIDbis" become the parameters $1 and $2. Written names the schema's table with a key
// that a write names, if any (the rows it changes are noted by the database itself, see
// PgSchema.h).
// Besides the errors of TranslateAccessSql, refuses the forms of PostgreSQL strings that the
// editor's dialect does not know (E'…' with backslash escapes, U&'…' and U&"…" with Unicode
// escapes), which would be read otherwise than here.
struct PostgresStatement {
  std::string Sql;
  const ClientTable* Written = nullptr;
};
PostgresStatement TranslateAccessSqlForPostgres(std::string_view accessSql,
                                                const ClientSchema& schema);

} // namespace orvane::server
