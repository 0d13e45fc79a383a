#pragma once
// The editor writes its statements in the dialect of an Access database. This turns them into
// SQLite: dates "#mm/dd/yyyy#" become ISO text, "isNull(x)" becomes "(x IS NULL)",
// "Delete * from" loses its "*", True and False become 1 and 0, and the result columns of a
// SELECT keep the names as the statement writes them (the editor looks for "idtVO", while the
// table declares idTVO). Quoted strings are never touched.
#include <string>
#include <string_view>

namespace orvane::server {

// `accessSql` is UTF-8. Throws ScriptError for a date literal that is not a valid date.
std::string TranslateAccessSql(std::string_view accessSql);

} // namespace orvane::server
