#pragma once
// A SELECT that runs far longer than any statement deadline: a cross join of 10^9 rows.
#include <string>

namespace orvane::test {

inline std::string Runaway() {
  const std::string ten = "(VALUES (1),(2),(3),(4),(5),(6),(7),(8),(9),(10))";
  std::string sql = "SELECT count(*) FROM " + ten + " a";
  for (char name = 'b'; name <= 'i'; ++name)
    sql += ", " + ten + " " + name;
  return sql;
}

} // namespace orvane::test
