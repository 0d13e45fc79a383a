#pragma once
// One libpq connection of the tests, for administering the test cluster and for reading and
// arranging a test's database. Every failure throws std::runtime_error with PostgreSQL's
// message and the statement.
#include <libpq-fe.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::test {

class PostgresConnection {
public:
  explicit PostgresConnection(const std::string& conninfo);
  ~PostgresConnection();
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  // Statements that return no rows; several may be separated by ";".
  void Execute(const std::string& sql);
  // The rows of a query, each as its column texts; none for a null. The columns' types go into
  // `columnTypes` when given.
  std::vector<std::vector<std::optional<std::string>>>
  Table(const std::string& sql, std::vector<Oid>* columnTypes = nullptr);

private:
  PGconn* connection_;
};

} // namespace orvane::test
