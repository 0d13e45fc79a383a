#pragma once
#include <sqlite3.h>

#include <string_view>

namespace orvane::server {

// Throws ScriptError unless the concession is known.
void RequireConcession(sqlite3* db, std::string_view concession);

} // namespace orvane::server
