#include "sql/Connection.h"

#include "ScriptError.h"

#include <stdexcept>
#include <string>

namespace orvane::server {
namespace {

constexpr int kBusyTimeoutMs = 10000;

} // namespace

Connection::Connection(const std::filesystem::path& file, TablePredicate isClientTable) {
  int opened =
      sqlite3_open_v2(file.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (opened != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
    sqlite3_close(db_);
    throw std::runtime_error("cannot open the database " + file.string() + ": " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  // A larger lookaside: preparing a wide SELECT allocates a name and a type per column, which
  // would otherwise each go to malloc and back.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_LOOKASIDE, nullptr, 256, 1024);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Client SQL can't load extensions through the authorizer either; this closes the C door.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  try {
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA foreign_keys=ON");
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
  authorizer_ = std::make_unique<ClientAuthorizer>(db_, isClientTable);
}

Connection::~Connection() {
  authorizer_.reset();
  sqlite3_close(db_);
}

void Connection::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

Statement Connection::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
      SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db_));
  return Statement(statement);
}

WriteTransaction::WriteTransaction(Connection& connection) : connection_(connection) {
  if (sqlite3_exec(connection_.Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    throw ScriptError("La base de données est occupée, enregistrement impossible pour l'instant "
                      "(" +
                      std::string(sqlite3_errmsg(connection_.Handle())) + ")");
}

WriteTransaction::~WriteTransaction() {
  if (open_) sqlite3_exec(connection_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

ReadTransaction::ReadTransaction(Connection& connection) : connection_(connection) {
  connection_.Execute("BEGIN");
}

ReadTransaction::~ReadTransaction() {
  // Nothing was written: ending it can only fail when it is already over.
  if (sqlite3_exec(connection_.Handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(connection_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteTransaction::Commit() {
  connection_.Execute("COMMIT");
  open_ = false;
}

} // namespace orvane::server
