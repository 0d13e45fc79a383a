#pragma once
// The schema of both databases as data: every table with its columns, keys and indexes, read
// once from the SQLite schema (Schema.cpp), which stays the one definition. Other databases'
// schemas and the statement translators are made from it, so that they always name the same
// tables and columns, spelled the same way.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::server {

struct CatalogueColumn {
  std::string Name{};
  std::string DeclaredType{}; // as the SQLite schema declares it: INTEGER, TEXT, DATE...
  bool NotNull = false;
  std::optional<std::string> Default{}; // the default's SQL text
  bool IsRowKey = false;                // the INTEGER PRIMARY KEY that stands for the row
};

struct CatalogueForeignKey {
  std::vector<std::string> Columns{};
  std::string Table{}; // the table referred to, spelled as in the catalogue
  std::vector<std::string> ReferredColumns{};
};

struct CatalogueIndex {
  std::string Name{}; // empty for a key or UNIQUE constraint, which the table declares
  bool Unique = false;
  bool IsPrimaryKey = false;
  std::vector<std::string> Columns{};
};

struct CatalogueTable {
  std::string Name{};
  bool IsServerTable = false; // in the server's own database, else the application's
  std::vector<CatalogueColumn> Columns{};
  std::vector<CatalogueForeignKey> ForeignKeys{};
  std::vector<CatalogueIndex> Indexes{}; // constraints and indexes, in creation order
};

// Every table, in creation order: a table comes after those its foreign keys refer to.
const std::vector<CatalogueTable>& SchemaTables();

// The spelling of a table or column name of the schema, found without regard to letter case
// (as the editor's SQL dialect compares names); nothing for a name the schema does not have.
std::optional<std::string_view> CanonicalName(std::string_view name);

// The table of that name, found without regard to letter case.
const CatalogueTable* FindTable(std::string_view name);

} // namespace orvane::server
