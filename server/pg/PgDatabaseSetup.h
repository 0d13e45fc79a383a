#pragma once
// Making a PostgreSQL database ready before the first request, on the server's own connection.
#include "demo/DemoData.h"
#include "pg/PgConnection.h"

#include <memory>
#include <optional>

namespace orvane::server {

enum class MissingSchemas { Create, Refuse };

// Connects as the server's role; creates both schemas when neither exists and `missing` says so
// (several instances starting at once create them once), seeded with the demo data when `demo`
// is given; refuses a database with only one of them, or with none when it may not create them.
// Then checks that the client role is walled in: not a superuser or any other privileged role, not
// the server's own role, and without the functions that the role set-up (CreateRoles.sql) takes
// from every role. Throws std::runtime_error.
std::unique_ptr<PgConnection> OpenPostgresDatabase(const PostgresTarget& target,
                                                   MissingSchemas missing,
                                                   const std::optional<DemoOptions>& demo);

} // namespace orvane::server
