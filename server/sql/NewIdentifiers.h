#pragma once
// The identifiers an INSERT of the editor asks for with the markers ":NewID" and ":NewIDbis":
// each marker stands as the value of one column of the inserted row, which each database
// draws a new value for (IdentifierCounters.h, PgNewIdentifiers.h).
#include "ScriptError.h"
#include "sql/StatementRules.h"

#include <string>
#include <string_view>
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

} // namespace orvane::server
