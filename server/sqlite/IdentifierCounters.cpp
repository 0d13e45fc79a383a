#include "sqlite/IdentifierCounters.h"

#include "db/Transactions.h"

#include <algorithm>

namespace orvane::server {
namespace {

long long SingleInteger(Query& query) {
  return query.Step() ? query.Int(0) : 0;
}

} // namespace

long long NextNewIdentifier(long long largestStored, Session& counters,
                            const MarkerColumn& target) {
  Session::QueryHandle last = counters.Prepare("SELECT LastValue FROM server.orvane_identifiers"
                                               " WHERE TableName = ?1 AND ColumnName = ?2");
  last->Bind(1, target.Table).Bind(2, target.Column);
  return std::max(largestStored, SingleInteger(*last)) + 1;
}

void StoreNewIdentifiers(Session& counters,
                         const std::vector<std::pair<MarkerColumn, long long>>& identifiers) {
  if (identifiers.empty()) return;
  ServerWriteTransaction transaction(counters);
  Session::QueryHandle store = counters.Prepare(
      "INSERT INTO server.orvane_identifiers (TableName, ColumnName, LastValue)"
      " VALUES (?1, ?2, ?3)"
      " ON CONFLICT (TableName, ColumnName) DO UPDATE SET LastValue = excluded.LastValue");
  for (const auto& [target, id] : identifiers) {
    store->Bind(1, target.Table).Bind(2, target.Column).Bind(3, std::int64_t{id});
    store->Run();
  }
  transaction.Commit();
}

} // namespace orvane::server
