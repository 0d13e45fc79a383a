#pragma once
// The server's database, made ready before the first request, and the sessions of its two
// roles: SQLite files or a PostgreSQL database, by the options.
#include "ServerOptions.h"
#include "db/ConnectionPool.h"
#include "sqlite/Connection.h"

namespace orvane::server {

// The application's SQLite database of the options and the server's own beside it.
DatabaseFiles DatabaseFilesOf(const ServerOptions& options);

// SQLite: creates both databases when neither exists: their folder, the schema and, with
// options.Demo, the demo data; a creation that fails leaves no half-made file behind. Refuses
// (with std::runtime_error) a database with one of its two files missing, or one that still
// holds the server's tables, and adds to an existing one the server's tables it lacks (the
// journal). PostgreSQL: see OpenPostgresDatabase. Then makes sure that the photo folder exists
// and that every concession is a code that records may name.
void PrepareDatabase(const ServerOptions& options);

// As PrepareDatabase for a database that exists; refuses (with std::runtime_error) to make a
// new SQLite one, for reading what a database holds: a mistyped path is an error, not an empty
// one.
void PrepareExistingDatabase(const ServerOptions& options);

// Opens the sessions of the options' database, client statements under `limits`.
SessionFactories SessionFactoriesOf(const ServerOptions& options, const ClientLimits& limits);

} // namespace orvane::server
