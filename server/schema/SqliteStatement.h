#pragma once
// Small RAII helpers over the SQLite C API for the server's own data code: a prepared
// statement with bind and read helpers, a transaction that rolls back unless committed, and
// a one-shot execution. Every failure throws std::runtime_error with SQLite's message.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::server {

// Runs statements that return no rows (several may be separated by ";").
void ExecSql(sqlite3* db, const char* sql);

class SqliteStatement {
public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters are numbered from 1, as in SQLite.
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& Bind(int index, int value) { return Bind(index, std::int64_t{value}); }
  SqliteStatement& Bind(int index, double value);
  SqliteStatement& BindNull(int index);
  // Named parameters (":name"); an unknown name throws.
  template <typename Value> SqliteStatement& Bind(const char* name, Value value) {
    return Bind(ParameterIndex(name), value);
  }
  SqliteStatement& BindNull(const char* name) { return BindNull(ParameterIndex(name)); }
  int ParameterIndex(const char* name) const;

  // Steps once: true while a row is available, false when done.
  bool Step();
  // Steps to completion, then Reset.
  void Run();
  // Makes the statement ready to run again with new bindings.
  void Reset();

  std::string Text(int column) const; // the stored UTF-8 text; empty for NULL
  std::int64_t Int(int column) const;
  double Real(int column) const;
  int ColumnCount() const;
  const char* ColumnName(int column) const;

  sqlite3_stmt* Handle() const { return statement_; }

private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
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
