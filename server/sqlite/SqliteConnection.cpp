#include "sqlite/SqliteConnection.h"

#include "ScriptError.h"
#include "http/ClientGone.h"

#include <stdexcept>
#include <string>
#include <thread>

namespace orvane::server {
namespace {

using Clock = std::chrono::steady_clock;

// How many virtual machine steps run between two looks at the deadline and the stop.
constexpr int kProgressSteps = 1000;
constexpr auto kBusyPause = std::chrono::milliseconds(5);

} // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& application,
                                   const ClientLimits& limits, const std::atomic<bool>& stopping,
                                   bool watchesClient)
    : limits_(limits), stopping_(stopping), watchesClient_(watchesClient) {
  int opened =
      sqlite3_open_v2(application.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (opened != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
    sqlite3_close(db_);
    throw std::runtime_error("cannot open the database " + application.string() + ": " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  // A larger lookaside: preparing a wide SELECT allocates a name and a type per column, which
  // would otherwise each go to malloc and back.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_LOOKASIDE, nullptr, 256, 1024);
  sqlite3_busy_handler(db_, &SqliteConnection::Busy, this);
  sqlite3_progress_handler(db_, kProgressSteps, &SqliteConnection::Progress, this);
  // Client SQL can't load extensions through the authorizer either; this closes the C door.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // A value over the limit fails with "string or blob too big" as soon as it is made or read,
  // whoever runs the statement: a stored giant can't take the server's memory either.
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, limits_.MaxValueBytes);
  try {
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA foreign_keys=ON");
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

SqliteConnection::~SqliteConnection() {
  sqlite3_close(db_);
}

void SqliteConnection::Exec(std::string_view sql) {
  const std::string text(sql);
  char* error = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

void SqliteConnection::BeginImmediate() {
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    throw ScriptError("La base de données est occupée, enregistrement impossible pour l'instant "
                      "(" +
                      std::string(sqlite3_errmsg(db_)) + ")");
}

void SqliteConnection::StartDeadline() {
  deadline_ = Clock::now() + limits_.StatementDeadline;
  deadlinePassed_ = false;
  clientLeft_ = false;
}

bool SqliteConnection::Interrupted() {
  if (stopping_.load(std::memory_order_relaxed)) return true;
  // A client statement whose client has left runs for no one, and may hold the write lock.
  if (watchesClient_ && ClientGone()) {
    clientLeft_ = true;
    return true;
  }
  if (!deadline_) return false;
  if (Clock::now() >= *deadline_) deadlinePassed_ = true;
  return deadlinePassed_;
}

int SqliteConnection::Progress(void* self) {
  return static_cast<SqliteConnection*>(self)->Interrupted() ? 1 : 0;
}

// Waits for a lock in short pauses, for twice the statement deadline: a writer that holds the
// lock is interrupted at its own deadline, so a waiting one gets it in time. The stop, a
// passed deadline and a client that has left end the wait at once.
int SqliteConnection::Busy(void* self, int attempts) {
  auto& connection = *static_cast<SqliteConnection*>(self);
  auto now = Clock::now();
  if (attempts == 0) connection.busySince_ = now;
  auto patience = 2 * connection.limits_.StatementDeadline + std::chrono::seconds(1);
  if (connection.Interrupted() || now - connection.busySince_ >= patience) return 0;
  std::this_thread::sleep_for(kBusyPause);
  return 1;
}

} // namespace orvane::server
