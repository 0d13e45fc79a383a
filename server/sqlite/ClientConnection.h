#pragma once
// The SQLite connection of the editor's statements. It opens the application's database and
// nothing else (ATTACH is impossible on it), limits the statement text, and has the client
// authorizer installed, which refuses whatever is not run in one of its scopes. It keeps the
// rows its statements change, for the journal. Only SqliteClientSession makes one and holds
// it: every statement on it goes through the session's checks, and nothing hands it out.
#include "db/ChangedRow.h"
#include "sqlite/ClientAuthorizer.h"
#include "sqlite/SqliteConnection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvane::server {

class ClientConnection : public SqliteConnection {
public:
  ~ClientConnection();

  ClientAuthorizer& Authorizer() { return *authorizer_; }

  // A write: the lock is taken at once (ScriptError when the database stays busy).
  void BeginWrite();
  void Commit();
  void Rollback() noexcept;

  // The integer in the first column of the first row of `sql`, a statement of the server's
  // own with `parameters` as ?1, ?2...; nothing for no row or NULL. Throws std::runtime_error.
  std::optional<std::int64_t> ServerInteger(std::string_view sql,
                                            const std::vector<std::int64_t>& parameters = {});

  // The statements stepped while a scope lives are interrupted once the limits' deadline,
  // counted from the scope's start, has passed.
  class DeadlineScope {
  public:
    explicit DeadlineScope(ClientConnection& connection) : connection_(connection) {
      connection_.StartDeadline();
    }
    ~DeadlineScope() { connection_.EndDeadline(); }
    DeadlineScope(const DeadlineScope&) = delete;
    DeadlineScope& operator=(const DeadlineScope&) = delete;

  private:
    ClientConnection& connection_;
  };
  using SqliteConnection::ClientLeft;
  using SqliteConnection::DeadlinePassed;

  // The rows inserted, updated or deleted on this connection since the last take, in the order
  // they changed (a row whose key or idVO an update changed comes twice: after, then before),
  // with the values the change wrote over; the raise of a vehicle's version by the schema's
  // triggers is no change of its own;
  // the rollback of a transaction forgets them.
  std::vector<ChangedRow> TakeChangedRows();
  // Whether a text that a statement wrote since the last call holds a control character other
  // than tab, CR and LF (ControlCharacterAt), which the statement is then refused for.
  bool TakeControlCharacterWritten() { return std::exchange(controlCharacterWritten_, false); }

private:
  friend class SqliteClientSession;
  // `stopping`, when it becomes true, interrupts every statement of the connection.
  ClientConnection(const std::filesystem::path& application, const ClientLimits& limits,
                   const std::atomic<bool>& stopping);

  static void PreUpdate(void* self, sqlite3* db, int operation, const char* database,
                        const char* table, sqlite3_int64 oldKey, sqlite3_int64 newKey);
  static void RolledBack(void* self);
  bool WritesControlCharacter(sqlite3* db, int operation) const;
  std::vector<ChangedValue> ChangedValues(sqlite3* db, const char* table, int operation) const;
  void LoadColumns();

  std::unique_ptr<ClientAuthorizer> authorizer_;
  std::unordered_map<std::string, int> vehicleColumns_; // the idVO column's index, by table
  std::unordered_map<std::string, std::vector<std::string>> columnNames_; // by table
  std::vector<ChangedRow> changedRows_;
  bool changedRowsLost_ = false; // a row could not be kept (out of memory)
  bool controlCharacterWritten_ = false;
};

} // namespace orvane::server
