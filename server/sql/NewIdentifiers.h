#pragma once
// The identifiers an INSERT of the editor asks for with the markers ":NewID" and ":NewIDbis".
// Each marker stands as the value of one column of the inserted row; the new value is one
// above both the largest value of that column and the last value handed out for it, so that
// an identifier is never given twice, even after its row was deleted. The counters live in a
// table of the server's own that client SQL can't reach.
#include "sql/Connection.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane::server {

inline constexpr std::string_view NewIdMarker = ":NewID";
inline constexpr std::string_view NewIdBisMarker = ":NewIDbis";

struct MarkerColumn {
  std::string Marker; // ":NewID" or ":NewIDbis"
  std::string Table;
  std::string Column;
};

// The marker columns of an INSERT INTO table (columns) VALUES (values) in SQLite text. Throws
// ScriptError when a marker is not the whole value of a column of that form, or when one
// marker stands in two columns.
std::vector<MarkerColumn> FindMarkerColumns(std::string_view insertSql);

// Creates the counter table when it is missing.
void CreateIdentifierCounters(Connection& connection);

// Takes the next identifier of table.column; runs inside the caller's write transaction.
long long TakeNewIdentifier(Connection& connection, const MarkerColumn& target);

} // namespace orvane::server
