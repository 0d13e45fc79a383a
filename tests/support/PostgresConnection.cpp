#include "support/PostgresConnection.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>

namespace orvane::test {
namespace {

struct ResultClear {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

// Runs sql; a status other than the accepted ones throws.
Result Run(PGconn* connection, const std::string& sql,
           std::initializer_list<ExecStatusType> accepted) {
  Result result(PQexec(connection, sql.c_str()));
  ExecStatusType status = PQresultStatus(result.get());
  if (std::find(accepted.begin(), accepted.end(), status) == accepted.end())
    throw std::runtime_error(std::string(PQresStatus(status)) + ": " + PQerrorMessage(connection) +
                             " in " + sql);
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
  Run(connection_, sql, {PGRES_COMMAND_OK});
}

std::vector<std::vector<std::optional<std::string>>>
PostgresConnection::Table(const std::string& sql, std::vector<Oid>* columnTypes) {
  // A statement that returns no rows gives an empty table, as on SQLite.
  Result result = Run(connection_, sql, {PGRES_TUPLES_OK, PGRES_COMMAND_OK});
  if (columnTypes)
    for (int column = 0; column < PQnfields(result.get()); ++column)
      columnTypes->push_back(PQftype(result.get(), column));
  std::vector<std::vector<std::optional<std::string>>> rows(PQntuples(result.get()));
  for (int row = 0; row < PQntuples(result.get()); ++row)
    for (int column = 0; column < PQnfields(result.get()); ++column)
      rows[row].push_back(PQgetisnull(result.get(), row, column)
                              ? std::nullopt
                              : std::optional<std::string>(PQgetvalue(result.get(), row, column)));
  return rows;
}

} // namespace orvane::test
