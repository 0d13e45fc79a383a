#pragma once
// What every SQLite connection of the server shares, in either role: the application's
// database opened with the WAL journal and foreign keys, a bound on the size of every value,
// writers queued behind a busy handler, and statements stopped when the server stops (and,
// for a connection that watches its client, when the request's client has left, or once the
// deadline of a DeadlineScope has passed). A connection is used by one thread at a time (see
// ConnectionPool).
#include "db/ClientSession.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace orvane::server {

struct DatabaseFiles {
  std::filesystem::path Application;
  std::filesystem::path Server;
};

class SqliteConnection {
public:
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* Handle() const { return db_; }
  const ClientLimits& Limits() const { return limits_; }

protected:
  // `stopping`, when it becomes true, interrupts every statement of the connection.
  SqliteConnection(const std::filesystem::path& application, const ClientLimits& limits,
                   const std::atomic<bool>& stopping, bool watchesClient);

  // Statements that return no rows (several may be separated by ";"); throws
  // std::runtime_error with SQLite's message.
  void Exec(std::string_view sql);
  // BEGIN IMMEDIATE: the write lock is taken at once. Throws ScriptError when the database
  // stays busy.
  void BeginImmediate();

  // The statements stepped while a scope lives are interrupted once the limits' deadline,
  // counted from the scope's start, has passed.
  void StartDeadline();
  void EndDeadline() { deadline_.reset(); }
  // Whether the last interruption came from the deadline or from the client's leaving
  // (ClientGone), rather than the server's stop.
  bool DeadlinePassed() const { return deadlinePassed_; }
  bool ClientLeft() const { return clientLeft_; }

private:
  static int Progress(void* self);
  static int Busy(void* self, int attempts);
  bool Interrupted();

  sqlite3* db_ = nullptr;
  ClientLimits limits_;
  const std::atomic<bool>& stopping_;
  bool watchesClient_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  bool deadlinePassed_ = false;
  bool clientLeft_ = false;
  std::chrono::steady_clock::time_point busySince_;
};

} // namespace orvane::server
