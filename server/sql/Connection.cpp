#include "sql/Connection.h"

#include "ScriptError.h"
#include "http/ClientGone.h"
#include "schema/Schema.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace orvane::server {
namespace {

using Clock = std::chrono::steady_clock;

// How many virtual machine steps run between two looks at the deadline and the stop.
constexpr int kProgressSteps = 1000;
constexpr auto kBusyPause = std::chrono::milliseconds(5);

} // namespace

Connection::Connection(const DatabaseFiles& files, ConnectionRole role,
                       TablePredicate isClientTable, const ClientLimits& limits,
                       const std::atomic<bool>& stopping)
    : role_(role), limits_(limits), stopping_(stopping) {
  int opened = sqlite3_open_v2(files.Application.c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
  if (opened != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
    sqlite3_close(db_);
    throw std::runtime_error("cannot open the database " + files.Application.string() + ": " +
                             message);
  }
  sqlite3_extended_result_codes(db_, 1);
  // A larger lookaside: preparing a wide SELECT allocates a name and a type per column, which
  // would otherwise each go to malloc and back.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_LOOKASIDE, nullptr, 256, 1024);
  sqlite3_busy_handler(db_, &Connection::Busy, this);
  sqlite3_progress_handler(db_, kProgressSteps, &Connection::Progress, this);
  // Client SQL can't load extensions through the authorizer either; this closes the C door.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // A value over the limit fails with "string or blob too big" as soon as it is made or read,
  // whoever runs the statement: a stored giant can't take the server's memory either.
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, limits_.MaxValueBytes);
  try {
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA foreign_keys=ON");
    if (role_ == ConnectionRole::Server) AttachServerDatabase(db_, files.Server);
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
  if (role_ == ConnectionRole::Client) {
    // The other database can't be named by a client statement: there is no way to open it.
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, limits_.MaxStatementBytes);
    try {
      LoadVehicleColumns();
    } catch (...) {
      sqlite3_close(db_);
      throw;
    }
    sqlite3_preupdate_hook(db_, &Connection::PreUpdate, this);
    sqlite3_rollback_hook(db_, &Connection::RolledBack, this);
    authorizer_ = std::make_unique<ClientAuthorizer>(db_, isClientTable);
  }
}

Connection::~Connection() {
  prepared_.clear();
  authorizer_.reset();
  sqlite3_close(db_);
}

ClientAuthorizer& Connection::Authorizer() {
  if (!authorizer_) throw std::logic_error("a server connection runs no client SQL");
  return *authorizer_;
}

void Connection::Execute(std::string_view sql) {
  const std::string text(sql);
  char* error = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

// Preparing is a large part of a short document's time: each text is prepared once and kept.
Session::QueryHandle Connection::Prepare(std::string_view sql) {
  auto found = prepared_.find(std::string(sql));
  if (found == prepared_.end())
    found = prepared_
                .emplace(std::string(sql),
                         Prepared{std::make_unique<SqliteStatement>(db_, sql, true)})
                .first;
  Prepared& prepared = found->second;
  if (prepared.HandedOut)
    throw std::logic_error("a statement is used twice at a time: " + std::string(sql));
  prepared.HandedOut = true;
  return QueryHandle(*this, *prepared.Statement);
}

void Connection::GiveBack(Query& query) noexcept {
  query.Reset();
  for (auto& [text, prepared] : prepared_)
    if (prepared.Statement.get() == &query) prepared.HandedOut = false;
}

void Connection::BeginRead() {
  Prepare("BEGIN")->Run();
}

void Connection::BeginWrite() {
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    throw ScriptError("La base de données est occupée, enregistrement impossible pour l'instant "
                      "(" +
                      std::string(sqlite3_errmsg(db_)) + ")");
}

void Connection::Commit() {
  Prepare("COMMIT")->Run();
}

void Connection::Rollback() noexcept {
  // Fails only when no transaction is open any more, which is what a rollback wants.
  try {
    Prepare("ROLLBACK")->Run();
  } catch (const std::exception&) {
  }
}

Connection::DeadlineScope::DeadlineScope(Connection& connection) : connection_(connection) {
  connection_.deadline_ = Clock::now() + connection_.limits_.StatementDeadline;
  connection_.deadlinePassed_ = false;
  connection_.clientLeft_ = false;
}

Connection::DeadlineScope::~DeadlineScope() {
  connection_.deadline_.reset();
}

// The pre-update hook sees a row's values by position only: where each table has its idVO.
void Connection::LoadVehicleColumns() {
  SqliteStatement columns(db_, "SELECT t.name, c.cid FROM main.sqlite_schema t"
                               " JOIN pragma_table_info(t.name, 'main') c"
                               " WHERE t.type = 'table' AND c.name = 'idVO' COLLATE NOCASE");
  while (columns.Step())
    vehicleColumns_.emplace(columns.Text(0), static_cast<int>(columns.Int(1)));
}

std::vector<ChangedRow> Connection::TakeChangedRows() {
  std::vector<ChangedRow> rows = std::exchange(changedRows_, {});
  if (std::exchange(changedRowsLost_, false))
    throw std::runtime_error("out of memory while keeping the changed rows for the journal");
  return rows;
}

void Connection::PreUpdate(void* self, sqlite3* db, int operation, const char* /*database*/,
                           const char* table, sqlite3_int64 oldKey, sqlite3_int64 newKey) {
  auto& connection = *static_cast<Connection*>(self);
  auto column = connection.vehicleColumns_.find(table);
  using ReadValue = int (*)(sqlite3*, int, sqlite3_value**);
  auto vehicleOf = [&](ReadValue read) -> std::optional<std::int64_t> {
    sqlite3_value* value = nullptr;
    if (column == connection.vehicleColumns_.end() ||
        read(db, column->second, &value) != SQLITE_OK || !value ||
        sqlite3_value_type(value) != SQLITE_INTEGER)
      return std::nullopt;
    return sqlite3_value_int64(value);
  };
  if (operation != SQLITE_DELETE && connection.WritesControlCharacter(db, operation))
    connection.controlCharacterWritten_ = true;
  try {
    std::optional<ChangedRow> before, after;
    if (operation != SQLITE_INSERT)
      before = ChangedRow{table, oldKey, vehicleOf(sqlite3_preupdate_old)};
    if (operation != SQLITE_DELETE)
      after = ChangedRow{table, newKey, vehicleOf(sqlite3_preupdate_new)};
    if (after) connection.changedRows_.push_back(std::move(*after));
    // An update that moves a row to another key or vehicle concerns the one it left too.
    if (before && (!after || *before != connection.changedRows_.back()))
      connection.changedRows_.push_back(std::move(*before));
  } catch (...) { // nothing may leave a callback of SQLite's: the take reports it
    connection.changedRowsLost_ = true;
  }
}

// The texts an insert or update writes, an update's unchanged columns left out: a row stored
// before the rule stays writable in its other columns.
bool Connection::WritesControlCharacter(sqlite3* db, int operation) const {
  auto text = [](sqlite3_value* value) {
    return std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                            static_cast<std::size_t>(sqlite3_value_bytes(value)));
  };
  for (int column = 0; column < sqlite3_preupdate_count(db); ++column) {
    sqlite3_value* written = nullptr;
    if (sqlite3_preupdate_new(db, column, &written) != SQLITE_OK || !written ||
        sqlite3_value_type(written) != SQLITE_TEXT ||
        ControlCharacterAt(text(written)) == std::string_view::npos)
      continue;
    sqlite3_value* before = nullptr;
    if (operation == SQLITE_INSERT || sqlite3_preupdate_old(db, column, &before) != SQLITE_OK ||
        !before || sqlite3_value_type(before) != SQLITE_TEXT || text(before) != text(written))
      return true;
  }
  return false;
}

void Connection::RolledBack(void* self) {
  auto& connection = *static_cast<Connection*>(self);
  connection.changedRows_.clear();
  connection.changedRowsLost_ = false;
  connection.controlCharacterWritten_ = false;
}

bool Connection::Interrupted() {
  if (stopping_.load(std::memory_order_relaxed)) return true;
  // A client statement whose client has left runs for no one, and may hold the write lock.
  if (role_ == ConnectionRole::Client && ClientGone()) {
    clientLeft_ = true;
    return true;
  }
  if (!deadline_) return false;
  if (Clock::now() >= *deadline_) deadlinePassed_ = true;
  return deadlinePassed_;
}

int Connection::Progress(void* self) {
  return static_cast<Connection*>(self)->Interrupted() ? 1 : 0;
}

// Waits for a lock in short pauses, for twice the statement deadline: a writer that holds the
// lock is interrupted at its own deadline, so a waiting one gets it in time. The stop, a
// passed deadline and a client that has left end the wait at once.
int Connection::Busy(void* self, int attempts) {
  auto& connection = *static_cast<Connection*>(self);
  auto now = Clock::now();
  if (attempts == 0) connection.busySince_ = now;
  auto patience = 2 * connection.limits_.StatementDeadline + std::chrono::seconds(1);
  if (connection.Interrupted() || now - connection.busySince_ >= patience) return 0;
  std::this_thread::sleep_for(kBusyPause);
  return 1;
}

} // namespace orvane::server
