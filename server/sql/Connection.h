#pragma once
// One SQLite connection of the server: WAL journal, a busy time-out so that writers queue
// instead of failing, and the client authorizer installed. A connection is used by one thread
// at a time (see ConnectionPool).
#include "sql/ClientAuthorizer.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string_view>

namespace orvane::server {

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

class Connection {
public:
  Connection(const std::filesystem::path& file, TablePredicate isClientTable);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* Handle() const { return db_; }
  ClientAuthorizer& Authorizer() { return *authorizer_; }

  // The server's own statements; throw std::runtime_error with SQLite's message.
  void Execute(const char* sql);
  Statement Prepare(std::string_view sql);

private:
  sqlite3* db_ = nullptr;
  std::unique_ptr<ClientAuthorizer> authorizer_;
};

// BEGIN IMMEDIATE: the write lock is taken at once, so that identifiers read and the statement
// that uses them belong to one transaction. Rolled back unless committed.
class WriteTransaction {
public:
  explicit WriteTransaction(Connection& connection);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  void Commit();

private:
  Connection& connection_;
  bool open_ = true;
};

// A read transaction: the statements of one document see one state of the database, and take
// the WAL read lock once instead of once each.
class ReadTransaction {
public:
  explicit ReadTransaction(Connection& connection);
  ~ReadTransaction();
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
  Connection& connection_;
};

} // namespace orvane::server
