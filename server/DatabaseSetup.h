#pragma once
// The database files of the server, made ready before the first request.
#include "ServerOptions.h"
#include "sql/Connection.h"

namespace orvane::server {

// The application's database of the options and the server's own beside it.
DatabaseFiles DatabaseFilesOf(const ServerOptions& options);

// Creates both databases when neither exists: their folder, the schema and, with options.Demo,
// the demo data; a creation that fails leaves no half-made file behind. Refuses (with
// std::runtime_error) a database with one of its two files missing, or one that still holds
// the server's tables. Then makes sure that the photo folder exists and that every concession
// is a code that records may name.
void PrepareDatabase(const ServerOptions& options);

} // namespace orvane::server
