#pragma once
// One SQLite connection of the server, in one of two roles. A client connection runs the
// editor's SQL: it opens the application's database and nothing else (ATTACH is impossible on
// it), has the client authorizer installed, and limits the size of every value and of the
// statement text. A server connection runs the server's own statements: the application's
// database with the server's attached as ServerSchema. Both use the WAL journal, queue writers
// behind a busy handler, and stop a statement when its deadline passes or the server stops (a
// client connection also when the request's client has left). A
// client connection also keeps the rows its statements change, for the journal. A connection
// is used by one thread at a time (see ConnectionPool).
#include "db/Session.h"
#include "journal/ChangedRow.h"
#include "schema/SqliteStatement.h"
#include "sql/ClientAuthorizer.h"
#include "sql/ClientSession.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvane::server {

struct DatabaseFiles {
  std::filesystem::path Application;
  std::filesystem::path Server;
};

enum class ConnectionRole { Client, Server };

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

class Connection : public Session {
public:
  // `stopping`, when it becomes true, interrupts every statement of the connection.
  Connection(const DatabaseFiles& files, ConnectionRole role, TablePredicate isClientTable,
             const ClientLimits& limits, const std::atomic<bool>& stopping);
  ~Connection() override;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* Handle() const { return db_; }
  ConnectionRole Role() const { return role_; }
  const ClientLimits& Limits() const { return limits_; }
  // The client authorizer; only a client connection has one (std::logic_error otherwise).
  ClientAuthorizer& Authorizer();

  // The server's own statements; throw std::runtime_error with SQLite's message.
  QueryHandle Prepare(std::string_view sql) override;
  void Execute(std::string_view sql) override;
  void BeginRead() override;
  // BEGIN IMMEDIATE: the write lock is taken at once. Throws ScriptError when the database
  // stays busy.
  void BeginWrite() override;
  void Commit() override;
  void Rollback() noexcept override;

  // The statements stepped while a scope lives are interrupted once the limits' deadline,
  // counted from the scope's start, has passed.
  class DeadlineScope {
  public:
    explicit DeadlineScope(Connection& connection);
    ~DeadlineScope();
    DeadlineScope(const DeadlineScope&) = delete;
    DeadlineScope& operator=(const DeadlineScope&) = delete;

  private:
    Connection& connection_;
  };
  // Whether the last interruption came from the deadline or from the client's leaving
  // (ClientGone), rather than the server's stop.
  bool DeadlinePassed() const { return deadlinePassed_; }
  bool ClientLeft() const { return clientLeft_; }

  // The rows inserted, updated or deleted on this connection since the last take, in the order
  // they changed (a row whose key or idVO an update changed comes twice: after, then before);
  // the rollback of a transaction forgets them. Empty on a server connection.
  std::vector<ChangedRow> TakeChangedRows();
  // Whether a text that a statement wrote since the last call holds a control character other
  // than tab, CR and LF (ControlCharacterAt), which the statement is then refused for.
  bool TakeControlCharacterWritten() { return std::exchange(controlCharacterWritten_, false); }

protected:
  void GiveBack(Query& query) noexcept override;

private:
  struct Prepared {
    std::unique_ptr<SqliteStatement> Statement;
    bool HandedOut = false;
  };

  static int Progress(void* self);
  static int Busy(void* self, int attempts);
  static void PreUpdate(void* self, sqlite3* db, int operation, const char* database,
                        const char* table, sqlite3_int64 oldKey, sqlite3_int64 newKey);
  static void RolledBack(void* self);
  bool WritesControlCharacter(sqlite3* db, int operation) const;
  bool Interrupted();
  void LoadVehicleColumns();

  sqlite3* db_ = nullptr;
  ConnectionRole role_;
  ClientLimits limits_;
  const std::atomic<bool>& stopping_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  bool deadlinePassed_ = false;
  bool clientLeft_ = false;
  std::chrono::steady_clock::time_point busySince_;
  std::unique_ptr<ClientAuthorizer> authorizer_;
  std::unordered_map<std::string, Prepared> prepared_;  // by statement text
  std::unordered_map<std::string, int> vehicleColumns_; // the idVO column's index, by table
  std::vector<ChangedRow> changedRows_;
  bool changedRowsLost_ = false; // a row could not be kept (out of memory)
  bool controlCharacterWritten_ = false;
};

} // namespace orvane::server
