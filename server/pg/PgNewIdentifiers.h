#pragma once
// The identifiers of an insert of the editor on PostgreSQL: one sequence per marker column, in
// the server's schema, created on first use. The value handed out is the sequence's next one,
// raised above the column's largest value when rows came in another way (the demo, an import);
// both happen under a lock per column that every server instance takes, so that no two
// instances ever hand out the same value, and a sequence never goes back, so that a value is
// never handed out twice, even after its row was deleted or its insert failed.
#include "sql/NewIdentifiers.h"

#include <libpq-fe.h>

#include <cstdint>
#include <string_view>

namespace orvane::server {

// `server` is a connection of the server's role, outside any transaction; `target` names a
// table of `applicationSchema` and one of its columns, as the schema spells them. Throws
// std::runtime_error with PostgreSQL's message.
std::int64_t DrawNewIdentifier(PGconn* server, std::string_view applicationSchema,
                               std::string_view serverSchema, const MarkerColumn& target);

} // namespace orvane::server
