#pragma once
// The identifiers an INSERT of the editor asks for with the markers ":NewID" and ":NewIDbis".
// Each marker stands as the value of one column of the inserted row; the new value is one
// above both the largest value of that column and the last value handed out for it, so that
// an identifier is never given twice, even after its row was deleted. The counters live in the
// server's own database, which client SQL can't reach.
#include "ScriptError.h"
#include "db/Session.h"
#include "sql/StatementRules.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::server {

struct MarkerColumn {
  std::string Marker; // ":NewID" or ":NewIDbis"
  std::string Table;
  std::string Column;
};

// The marker columns of an INSERT INTO table (columns) VALUES (values) in SQLite text. Throws
// ScriptError when a marker is not the whole value of a column of that form, or when one
// marker stands in two columns.
std::vector<MarkerColumn> FindMarkerColumns(std::string_view insertSql);

// The error of a marker whose column is none of its table's.
ScriptError UnknownMarkerColumn(const MarkerColumn& target);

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
