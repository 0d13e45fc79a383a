#include "pg/PgCommand.h"

#include <stdexcept>

namespace orvane::server {

std::string PgMessage(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  return text;
}

void RequireSuccess(PGconn* connection, const PGresult* result) {
  if (!result) throw std::runtime_error("PostgreSQL: " + PgMessage(PQerrorMessage(connection)));
  ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
    throw std::runtime_error(PgMessage(PQresultErrorMessage(result)));
}

void ExecutePostgres(PGconn* connection, const std::string& sql) {
  PgResult result(PQexec(connection, sql.c_str()));
  RequireSuccess(connection, result.get());
}

} // namespace orvane::server
