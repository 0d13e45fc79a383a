#pragma once
// The new identifiers of an INSERT on SQLite: one above both the largest value of the marker's
// column and the last value handed out for it, so that an identifier is never given twice,
// even after its row was deleted. The counters live in the server's own database, which client
// SQL can't reach.
#include "db/Session.h"
#include "sql/NewIdentifiers.h"

#include <utility>
#include <vector>

namespace orvane::server {

// The next identifier of table.column, whose largest value is `largestStored` (read on the
// client connection that holds the write lock of the application's database for the insert,
// which serialises every insert); `counters` is a server connection, where the counter is read.
long long NextNewIdentifier(long long largestStored, Session& counters, const MarkerColumn& target);

// Stores the identifiers handed out, in a transaction of the counters' own, once the insert
// that uses them has succeeded and before it commits: a refused insert changes no counter, and
// an insert whose commit fails after this leaves a gap, never a repeat.
void StoreNewIdentifiers(Session& counters,
                         const std::vector<std::pair<MarkerColumn, long long>>& identifiers);

} // namespace orvane::server
