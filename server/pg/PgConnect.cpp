#include "pg/PgConnect.h"

#include "pg/PgCommand.h"
#include "pg/PgSchema.h"
#include "sql/SqlTokens.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace orvane::server {

PgConnectionPtr ConnectPostgres(const PostgresTarget& target, PostgresRole role) {
  // The connection text comes first, expanded; what follows overrides what it says.
  std::vector<const char*> keywords = {"dbname", "client_encoding", "application_name"};
  std::vector<const char*> values = {target.ConnectionText.c_str(), "UTF8", "orvane-server"};
  std::string password;
  if (role == PostgresRole::Client) {
    // Never the server role's password: the client's own, or an empty one, which lets libpq
    // look in its password file.
    if (const char* own = std::getenv(ClientPasswordVariable)) password = own;
    keywords.insert(keywords.end(), {"user", "password"});
    values.insert(values.end(), {target.ClientRole.c_str(), password.c_str()});
  }
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  PgConnectionPtr connection(PQconnectdbParams(keywords.data(), values.data(), 1));
  if (!connection) throw std::runtime_error("cannot connect to PostgreSQL: out of memory");
  if (PQstatus(connection.get()) != CONNECTION_OK)
    throw std::runtime_error(
        std::string("cannot connect to PostgreSQL") +
        (role == PostgresRole::Client ? " as " + target.ClientRole : std::string()) + ": " +
        PgMessage(PQerrorMessage(connection.get())));
  ConfigurePostgresSession(connection.get(), role);
  return connection;
}

void ConfigurePostgresSession(PGconn* connection, PostgresRole role) {
  std::string searchPath = QuotedName(PgApplicationSchema);
  if (role == PostgresRole::Server) searchPath += ", " + QuotedName(PgServerSchema);
  // extra_float_digits 1 prints every double in the shortest text that reads back the same.
  std::string settings = "SET DateStyle = ISO, YMD; SET extra_float_digits = 1; "
                         "SET search_path = " +
                         searchPath;
  ExecutePostgres(connection, settings);
}

bool IsPostgresUri(std::string_view text) {
  return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

} // namespace orvane::server
