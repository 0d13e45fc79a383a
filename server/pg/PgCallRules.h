#pragma once
// What a client statement may call on PostgreSQL, checked on its text before it runs, since
// the client role may execute every function of the catalogue that CreateRoles.sql did not
// take from it: only the functions of the allow-list that SQLite's authorizer applies
// (AllowedFunctions.h), by their bare name; no name of the catalogue (pg_…,
// information_schema, the reg… types that turn a number into an object's name, the other
// types of the catalogue), nor the SQL words that name the session's roles and schema.
#include "sql/ClientSchema.h"

#include <string_view>

namespace orvane::server {

// Throws ScriptError with a message for the user; `postgresSql` is the statement as translated
// for PostgreSQL (AccessDialect.h), `schema` the names of the application's tables.
void CheckPostgresCalls(std::string_view postgresSql, const ClientSchema& schema);

} // namespace orvane::server
