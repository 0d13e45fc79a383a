#pragma once
// The failures of libpq calls as exceptions.
#include "pg/PgResult.h"

#include <libpq-fe.h>

#include <string>

namespace orvane::server {

// libpq's message without its closing line end.
std::string PgMessage(const char* message);

// Throws std::runtime_error with the server's message unless `result` is a success (a command
// done or rows returned); a missing result is the connection's failure.
void RequireSuccess(PGconn* connection, const PGresult* result);

// PQexec of statements in PostgreSQL's own dialect, checked.
void ExecutePostgres(PGconn* connection, const std::string& sql);

} // namespace orvane::server
