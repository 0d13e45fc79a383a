#include "pg/PgConnect.h"

#include "pg/PgCommand.h"
#include "pg/PgSchema.h"
#include "sql/SqlTokens.h"

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

namespace orvane::server {

namespace {

struct OptionsFreer {
  void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

// The settings of the connection text, by keyword, as libpq reads it.
std::map<std::string, std::string> ConnectionSettings(const std::string& text) {
  char* error = nullptr;
  std::unique_ptr<PQconninfoOption, OptionsFreer> options(PQconninfoParse(text.c_str(), &error));
  if (!options) {
    std::string message = error ? PgMessage(error) : "out of memory";
    PQfreemem(error);
    throw std::runtime_error("not a PostgreSQL connection text: " + message);
  }
  std::map<std::string, std::string> settings;
  for (PQconninfoOption* option = options.get(); option->keyword; ++option)
    if (option->val && *option->val) settings[option->keyword] = option->val;
  return settings;
}

} // namespace

PgConnectionPtr ConnectPostgres(const PostgresTarget& target, PostgresRole role) {
  std::map<std::string, std::string> settings = ConnectionSettings(target.ConnectionText);
  settings["client_encoding"] = "UTF8";
  settings["application_name"] = "orvane-server";
  if (role == PostgresRole::Client) {
    // Never the server role's password: the client's own, or none, and libpq looks in its
    // password file.
    settings["user"] = target.ClientRole;
    settings.erase("password");
    if (const char* own = std::getenv(ClientPasswordVariable); own && *own)
      settings["password"] = own;
  }
  std::vector<const char*> keywords, values;
  for (const auto& [keyword, value] : settings) {
    keywords.push_back(keyword.c_str());
    values.push_back(value.c_str());
  }
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  PgConnectionPtr connection(PQconnectdbParams(keywords.data(), values.data(), 0));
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
