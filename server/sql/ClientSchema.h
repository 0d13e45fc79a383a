#pragma once
// The names a client statement may use on a database whose names are case-sensitive
// (PostgreSQL): every table and column the client sees, spelled as the schema spells them, and
// for each table the key column that tells its rows apart.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvane::server {

struct ClientTable {
  std::string Name;
  std::string Key;  // an integer key column
  bool HasIdVO;     // whether its rows name a vehicle by idVO
};

class ClientSchema {
public:
  // `names` holds the tables' and columns' names; a name spelled twice is kept once.
  ClientSchema(const std::vector<std::string>& names, std::vector<ClientTable> tables);

  // The schema's spelling of `name`, compared without regard to letter case.
  const std::string* Canonical(std::string_view name) const;
  // The table of that name (without regard to case), or nullptr.
  const ClientTable* Table(std::string_view name) const;

private:
  std::unordered_map<std::string, std::string> canonical_; // by lower-case name
  std::vector<ClientTable> tables_;
};

} // namespace orvane::server
