#include "pg/PgNewIdentifiers.h"

#include "pg/PgResult.h"

#include <stdexcept>
#include <string>

namespace orvane::server {
namespace {

std::string Escaped(PGconn* conn, std::string_view text, bool identifier) {
  char* escaped = identifier ? PQescapeIdentifier(conn, text.data(), text.size())
                             : PQescapeLiteral(conn, text.data(), text.size());
  if (!escaped) throw std::runtime_error(PQerrorMessage(conn));
  std::string result(escaped);
  PQfreemem(escaped);
  return result;
}

} // namespace

std::int64_t DrawNewIdentifier(PGconn* server, std::string_view applicationSchema,
                               std::string_view serverSchema, const MarkerColumn& target) {
  const std::string column = target.Table + "." + target.Column;
  const std::string sequence =
      Escaped(server, serverSchema, true) + "." + Escaped(server, "new " + column, true);
  const std::string sequenceLiteral = Escaped(server, sequence, false);
  // One implicit transaction: the lock is held from before the sequence is made to the end.
  // The notice that the sequence exists already is no news.
  const std::string sql =
      "SET LOCAL client_min_messages = warning;"
      "SELECT pg_advisory_xact_lock(hashtext('orvane new identifiers'), hashtext(" +
      Escaped(server, column, false) + "));" + "CREATE SEQUENCE IF NOT EXISTS " + sequence + ";" +
      "SELECT setval(" + sequenceLiteral + ", GREATEST(nextval(" + sequenceLiteral +
      "), (SELECT coalesce(max(" + Escaped(server, target.Column, true) + "), 0) + 1 FROM " +
      Escaped(server, applicationSchema, true) + "." + Escaped(server, target.Table, true) + ")))";
  if (!PQsendQuery(server, sql.c_str())) throw std::runtime_error(PQerrorMessage(server));
  std::string error;
  std::int64_t value = 0;
  while (PgResult result{PQgetResult(server)}) {
    ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_FATAL_ERROR && error.empty())
      error = PQresultErrorMessage(result.get());
    else if (status == PGRES_TUPLES_OK && PQnfields(result.get()) == 1 &&
             PQntuples(result.get()) == 1 && PQftype(result.get(), 0) == 20 /* int8 */)
      value = std::stoll(PQgetvalue(result.get(), 0, 0));
  }
  if (!error.empty()) throw std::runtime_error("new identifier for " + column + ": " + error);
  return value;
}

} // namespace orvane::server
