#pragma once
// An SQLite connection of the server's own statements, as a Session: the application's
// database with the server's attached as ServerSchema. The editor's statements run on a
// connection of their own, which only SqliteClientSession holds (ClientConnection.h).
#include "db/Session.h"
#include "schema/SqliteStatement.h"
#include "sqlite/SqliteConnection.h"

#include <memory>
#include <string_view>

namespace orvane::server {

class Connection : public Session, public SqliteConnection {
public:
  // `stopping`, when it becomes true, interrupts every statement of the connection.
  Connection(const DatabaseFiles& files, const ClientLimits& limits,
             const std::atomic<bool>& stopping);
  ~Connection() override;

  // Throw std::runtime_error with SQLite's message.
  void Execute(std::string_view sql) override { Exec(sql); }
  void BeginRead() override;
  // BEGIN IMMEDIATE: the write lock is taken at once. Throws ScriptError when the database
  // stays busy.
  void BeginWrite() override { BeginImmediate(); }
  void Commit() override;
  void Rollback() noexcept override;

protected:
  std::unique_ptr<Query> NewQuery(std::string_view sql) override;
};

} // namespace orvane::server
