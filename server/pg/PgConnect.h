#pragma once
// Opening a libpq connection to the server's PostgreSQL database, in one of the two roles:
// the server's own (the user of the connection text, who owns the schemas) or the client role
// that runs the editor's statements. Every connection reads and writes UTF-8, shows dates as
// ISO text and reals in their shortest exact form, and finds our schemas on its search path.
#include <libpq-fe.h>

#include <memory>
#include <string>
#include <string_view>

namespace orvane::server {

// The PostgreSQL database of the command line.
struct PostgresTarget {
  // A libpq connection text: "postgresql://..." or "host=... dbname=...", for the server's
  // own connections.
  std::string ConnectionText;
  // The role of the editor's statements, which logs in with the same connection text but as
  // itself. Its password, when it needs one, comes from ORVANE_PG_CLIENT_PASSWORD or from
  // libpq's password file, never from the connection text. (libpq's PGPASSWORD, when set,
  // stands for any connection without a password of its own: the client's too.)
  std::string ClientRole = "orvane_client";
};

enum class PostgresRole { Server, Client };

inline constexpr const char* ClientPasswordVariable = "ORVANE_PG_CLIENT_PASSWORD";

struct PgConnectionCloser {
  void operator()(PGconn* connection) const { PQfinish(connection); }
};
using PgConnectionPtr = std::unique_ptr<PGconn, PgConnectionCloser>;

// Throws std::runtime_error with libpq's message (which never holds a password).
PgConnectionPtr ConnectPostgres(const PostgresTarget& target, PostgresRole role);

// Sets the session up as ConnectPostgres does; for a connection that was reset.
void ConfigurePostgresSession(PGconn* connection, PostgresRole role);

// Whether a --db value names a PostgreSQL database rather than an SQLite file.
bool IsPostgresUri(std::string_view text);

} // namespace orvane::server
