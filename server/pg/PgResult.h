#pragma once
// A libpq result that clears itself, and the failures of libpq calls as exceptions.
#include <libpq-fe.h>

#include <memory>
#include <string>

namespace orvane::server {

struct PgResultClearer {
  void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultClearer>;

// libpq's message without its closing line end.
std::string PgMessage(const char* message);

// Throws std::runtime_error with the server's message unless `result` is a success (a command
// done or rows returned); a missing result is the connection's failure.
void RequireSuccess(PGconn* connection, const PGresult* result);

// PQexec of statements in PostgreSQL's own dialect, checked.
void ExecutePostgres(PGconn* connection, const std::string& sql);

} // namespace orvane::server
