#pragma once
// The server's own statements, written once in SQLite's dialect, as PostgreSQL reads them:
// "?N" parameters become "$N"; the names of our tables and columns, bare or quoted and in any
// letter case, take their schema spelling in double quotes, since PostgreSQL folds bare names
// to lower case and the documents need the exact column names back; a name after AS keeps its
// spelling, quoted; the "server." and "main." prefixes go (the session's search path finds
// both schemas); INSERT OR IGNORE becomes INSERT ... ON CONFLICT DO NOTHING. Words that
// PostgreSQL reserves stay keywords unless quoted (LEFT JOIN, NOTNULL).
#include <string>
#include <string_view>

namespace orvane::server {

std::string PostgresStatementText(std::string_view sqliteSql);

} // namespace orvane::server
