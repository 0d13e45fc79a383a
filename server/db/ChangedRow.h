#pragma once
// One row that a client statement inserted, updated or deleted, as the journal keeps it: the
// table, the row's key, the vehicle the row belongs to (its idVO column, when it has one and it
// is set) and the values the change wrote over, column by column.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::server {

// A column that the change set, cleared or wrote over: the value before (none for an insert or
// a NULL) and after (none for a delete or a NULL), in UTF-8: texts and dates as stored, numbers as
// EditorReal writes them, booleans 1 and 0; the same on every database.
struct ChangedValue {
  std::string Column;
  std::optional<std::string> Old;
  std::optional<std::string> New;

  bool operator==(const ChangedValue&) const = default;
};

struct ChangedRow {
  std::string Table;
  std::int64_t Key = 0;
  std::optional<std::int64_t> IdVO;
  std::vector<ChangedValue> Values{};

  bool operator==(const ChangedRow&) const = default;
  // The same row of the same vehicle, whatever the values.
  bool SameRow(const ChangedRow& other) const {
    return Table == other.Table && Key == other.Key && IdVO == other.IdVO;
  }
};

} // namespace orvane::server
