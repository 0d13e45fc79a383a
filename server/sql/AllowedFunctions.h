#pragma once
// The functions a client statement may call, on either database: arithmetic, text, dates and
// aggregates. Nothing that reads files, loads code, touches the connection or the catalogue,
// or makes a large value out of a small request (printf with a width, randomblob, zeroblob,
// repeat, lpad).
#include <string_view>

namespace orvane::server {

enum class FunctionDatabase { Sqlite, Postgres };

// `lowerName` is the function's name in lower case. PostgreSQL takes the same list but for
// replace: SQLite bounds every value it makes (SQLITE_LIMIT_LENGTH), PostgreSQL does not, and
// nested replaces grow a value to any size.
bool IsAllowedFunction(std::string_view lowerName, FunctionDatabase database);

} // namespace orvane::server
