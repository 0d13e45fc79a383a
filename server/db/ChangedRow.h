#pragma once
// One row that a client statement inserted, updated or deleted, as the journal keeps it: the
// table, the row's key and the vehicle the row belongs to (its idVO column, when it has one
// and it is set).
#include <cstdint>
#include <optional>
#include <string>

namespace orvane::server {

struct ChangedRow {
  std::string Table;
  std::int64_t Key = 0;
  std::optional<std::int64_t> IdVO;

  bool operator==(const ChangedRow&) const = default;
};

} // namespace orvane::server
