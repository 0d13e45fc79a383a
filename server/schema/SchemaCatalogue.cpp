#include "schema/SchemaCatalogue.h"

#include "schema/Schema.h"
#include "schema/SqliteStatement.h"
#include "text/TextTools.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

namespace orvane::server {
namespace {

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};

std::vector<std::string> Strings(SqliteStatement& rows) {
  std::vector<std::string> texts;
  while (rows.Step())
    texts.push_back(rows.Text(0));
  return texts;
}

CatalogueTable ReadTable(sqlite3* db, const std::string& schema, const std::string& name) {
  CatalogueTable table{.Name = name, .IsServerTable = schema == ServerSchema};
  SqliteStatement columns(db, "SELECT name, type, \"notnull\", dflt_value, pk"
                              " FROM pragma_table_info(?1, ?2) ORDER BY cid");
  columns.Bind(1, name).Bind(2, schema);
  int keyColumns = 0;
  while (columns.Step()) {
    CatalogueColumn column{
        .Name = columns.Text(0), .DeclaredType = columns.Text(1), .NotNull = columns.Int(2) != 0};
    if (!columns.IsNull(3)) column.Default = columns.Text(3);
    // Only a lone INTEGER PRIMARY KEY is the row's own key; SQLite makes no index for it.
    column.IsRowKey = columns.Int(4) == 1 && UpperCase(column.DeclaredType) == "INTEGER";
    keyColumns += columns.Int(4) != 0;
    table.Columns.push_back(std::move(column));
  }
  if (keyColumns != 1)
    for (CatalogueColumn& column : table.Columns)
      column.IsRowKey = false;

  SqliteStatement keys(db, "SELECT id, \"table\", \"from\", \"to\""
                           " FROM pragma_foreign_key_list(?1, ?2) ORDER BY id DESC, seq");
  keys.Bind(1, name).Bind(2, schema);
  std::int64_t current = -1;
  while (keys.Step()) {
    if (keys.Int(0) != current) {
      current = keys.Int(0);
      table.ForeignKeys.push_back({.Table = keys.Text(1)});
    }
    table.ForeignKeys.back().Columns.push_back(keys.Text(2));
    table.ForeignKeys.back().ReferredColumns.push_back(keys.Text(3));
  }

  // The constraints' own indexes come first, then the named ones, as the schema creates them.
  SqliteStatement indexes(db, "SELECT name, \"unique\", origin FROM pragma_index_list(?1, ?2)"
                              " ORDER BY origin = 'c', seq DESC");
  indexes.Bind(1, name).Bind(2, schema);
  while (indexes.Step()) {
    std::string origin = indexes.Text(2);
    CatalogueIndex index{.Name = origin == "c" ? indexes.Text(0) : std::string(),
                         .Unique = indexes.Int(1) != 0,
                         .IsPrimaryKey = origin == "pk"};
    SqliteStatement indexColumns(db, "SELECT name FROM pragma_index_info(?1, ?2) ORDER BY seqno");
    indexColumns.Bind(1, indexes.Text(0)).Bind(2, schema);
    index.Columns = Strings(indexColumns);
    table.Indexes.push_back(std::move(index));
  }
  return table;
}

std::vector<CatalogueTable> ReadCatalogue() {
  sqlite3* opened = nullptr;
  if (sqlite3_open(":memory:", &opened) != SQLITE_OK) {
    sqlite3_close(opened);
    throw std::runtime_error("cannot open a memory database for the schema");
  }
  std::unique_ptr<sqlite3, DatabaseCloser> db(opened);
  ExecSql(db.get(), ("ATTACH DATABASE ':memory:' AS " + std::string(ServerSchema)).c_str());
  CreateSchema(db.get());
  std::vector<CatalogueTable> tables;
  for (const std::string& schema : {std::string("main"), std::string(ServerSchema)}) {
    SqliteStatement names(db.get(), "SELECT name FROM \"" + schema +
                                        "\".sqlite_schema WHERE type = 'table' ORDER BY rowid");
    for (const std::string& name : Strings(names))
      tables.push_back(ReadTable(db.get(), schema, name));
  }
  return tables;
}

// Every table and column name by its upper-case form.
std::map<std::string, std::string> ReadCanonicalNames() {
  std::map<std::string, std::string> names;
  auto add = [&](const std::string& name) {
    auto [at, added] = names.emplace(UpperCase(name), name);
    if (!added && at->second != name)
      throw std::logic_error("the schema spells one name two ways: " + at->second + ", " + name);
  };
  for (const CatalogueTable& table : SchemaTables()) {
    add(table.Name);
    for (const CatalogueColumn& column : table.Columns)
      add(column.Name);
  }
  return names;
}

} // namespace

const std::vector<CatalogueTable>& SchemaTables() {
  static const std::vector<CatalogueTable> tables = ReadCatalogue();
  return tables;
}

std::optional<std::string_view> CanonicalName(std::string_view name) {
  static const std::map<std::string, std::string> names = ReadCanonicalNames();
  auto found = names.find(UpperCase(std::string(name)));
  if (found == names.end()) return std::nullopt;
  return found->second;
}

const CatalogueTable* FindTable(std::string_view name) {
  const std::string upper = UpperCase(std::string(name));
  for (const CatalogueTable& table : SchemaTables())
    if (UpperCase(table.Name) == upper) return &table;
  return nullptr;
}

} // namespace orvane::server
