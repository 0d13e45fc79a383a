#pragma once
// Small RAII helpers over the SQLite C API for the server's own data code: a prepared
// statement (the SQLite form of Query, with named parameters too), a transaction that rolls
// back unless committed, and a one-shot execution. Every failure throws std::runtime_error
// with SQLite's message.
#include "db/Query.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::server {

// Runs statements that return no rows (several may be separated by ";").
void ExecSql(sqlite3* db, const char* sql);

class SqliteStatement : public Query {
public:
  // `persistent` for a statement kept for the connection's life (SQLite places it apart from
  // the short-lived ones).
  SqliteStatement(sqlite3* db, std::string_view sql, bool persistent = false);
  ~SqliteStatement() override;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  using Query::Bind;
  SqliteStatement& Bind(int index, std::string_view text) override;
  SqliteStatement& Bind(int index, std::int64_t value) override;
  SqliteStatement& Bind(int index, double value) override;
  SqliteStatement& BindNull(int index) override;
  // Named parameters (":name"); an unknown name throws.
  template <typename Value> SqliteStatement& Bind(const char* name, Value value) {
    Bind(ParameterIndex(name), value);
    return *this;
  }
  SqliteStatement& BindNull(const char* name) { return BindNull(ParameterIndex(name)); }
  int ParameterIndex(const char* name) const;

  bool Step() override;
  void Reset() override;

  int ColumnCount() const override;
  std::string_view ColumnName(int column) const override;
  ColumnKind Kind(int column) const override;
  bool IsNull(int column) const override;
  bool IsNumber(int column) const override;
  std::string Text(int column) const override; // the stored UTF-8 text; empty for NULL
  std::int64_t Int(int column) const override;
  double Real(int column) const override;
  std::string EditorText(int column) const override;
  void AppendEditorText(std::string& out, int column) const override;

  sqlite3_stmt* Handle() const { return statement_; }

private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  mutable std::vector<ColumnKind> kinds_; // by column, read from the declared types once
};

class SqliteTransaction {
public:
  explicit SqliteTransaction(sqlite3* db);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void Commit();

private:
  sqlite3* db_;
  bool open_ = true;
};

} // namespace orvane::server
