#include "support/PostgresConnection.h"

#include <memory>
#include <stdexcept>

namespace orvane::test {
namespace {

struct ResultClear {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

Result Run(PGconn* connection, const std::string& sql, ExecStatusType expected) {
  Result result(PQexec(connection, sql.c_str()));
  if (PQresultStatus(result.get()) != expected)
    throw std::runtime_error(std::string(PQerrorMessage(connection)) + " in " + sql);
  return result;
}

} // namespace

PostgresConnection::PostgresConnection(const std::string& conninfo)
    : connection_(PQconnectdb(conninfo.c_str())) {
  if (PQstatus(connection_) != CONNECTION_OK) {
    std::string message = PQerrorMessage(connection_);
    PQfinish(connection_);
    throw std::runtime_error("cannot connect to " + conninfo + ": " + message);
  }
}

PostgresConnection::~PostgresConnection() {
  PQfinish(connection_);
}

void PostgresConnection::Execute(const std::string& sql) {
  // PQexec returns the result of the last statement only: each must succeed, and one that
  // fails stops the rest with its error.
  Run(connection_, sql, PGRES_COMMAND_OK);
}

std::vector<std::vector<std::optional<std::string>>>
PostgresConnection::Table(const std::string& sql) {
  Result result = Run(connection_, sql, PGRES_TUPLES_OK);
  std::vector<std::vector<std::optional<std::string>>> rows(PQntuples(result.get()));
  for (int row = 0; row < PQntuples(result.get()); ++row)
    for (int column = 0; column < PQnfields(result.get()); ++column)
      rows[row].push_back(PQgetisnull(result.get(), row, column)
                              ? std::nullopt
                              : std::optional<std::string>(PQgetvalue(result.get(), row, column)));
  return rows;
}

} // namespace orvane::test
