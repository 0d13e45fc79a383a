#pragma once
// The names a client statement may use on a database whose names are case-sensitive
// (PostgreSQL): the tables the client sees and their columns, spelled as the schema spells
// them, and for each table the key column that tells its rows apart.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane::server {

struct ClientTable {
  std::string Name;
  std::string Key; // an integer key column, or empty
  std::vector<std::string> Columns;
};

class ClientSchema {
public:
  explicit ClientSchema(std::vector<ClientTable> tables);

  // The schema's spelling of a table's or column's name, compared without regard to case.
  const std::string* Canonical(std::string_view name) const;
  // The table of that name (without regard to case), or nullptr.
  const ClientTable* Table(std::string_view name) const;
  // The schema's spelling of a column of `table` (without regard to case), or nullptr.
  const std::string* Column(const ClientTable& table, std::string_view name) const;

private:
  std::unordered_map<std::string, std::string> canonical_; // by lower-case name
  std::vector<ClientTable> tables_;
};

} // namespace orvane::server
