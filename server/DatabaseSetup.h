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
// the server's tables, and adds to an existing one the server's tables it lacks (the journal).
// Then makes sure that the photo folder exists and that every concession is a code that
// records may name.
void PrepareDatabase(const ServerOptions& options);

// As PrepareDatabase for a database that exists; refuses (with std::runtime_error) to make a
// new one, for reading what a database holds: a mistyped path is an error, not an empty one.
void PrepareExistingDatabase(const ServerOptions& options);

} // namespace orvane::server
