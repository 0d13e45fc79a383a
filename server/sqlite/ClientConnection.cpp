#include "sqlite/ClientConnection.h"

#include "db/ValueText.h"
#include "db/VehicleVersion.h"
#include "schema/Schema.h"
#include "schema/SqliteStatement.h"
#include "sql/StatementRules.h"
#include "text/TextTools.h"

#include <stdexcept>

namespace orvane::server {

ClientConnection::ClientConnection(const std::filesystem::path& application,
                                   const ClientLimits& limits, const std::atomic<bool>& stopping)
    : SqliteConnection(application, limits, stopping, true) {
  // The other database can't be named by a client statement: there is no way to open it.
  sqlite3_limit(Handle(), SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_limit(Handle(), SQLITE_LIMIT_SQL_LENGTH, Limits().MaxStatementBytes);
  LoadColumns();
  sqlite3_preupdate_hook(Handle(), &ClientConnection::PreUpdate, this);
  sqlite3_rollback_hook(Handle(), &ClientConnection::RolledBack, this);
  // The tables are the application's, whoever opens the connection.
  authorizer_ = std::make_unique<ClientAuthorizer>(Handle(), IsApplicationTable);
}

ClientConnection::~ClientConnection() {
  authorizer_.reset();
}

void ClientConnection::BeginWrite() {
  ClientAuthorizer::ServerScope server(*authorizer_);
  BeginImmediate();
}

void ClientConnection::Commit() {
  ClientAuthorizer::ServerScope server(*authorizer_);
  Exec("COMMIT");
}

void ClientConnection::Rollback() noexcept {
  ClientAuthorizer::ServerScope server(*authorizer_);
  // Fails only when no transaction is open any more, which is what a rollback wants.
  sqlite3_exec(Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<std::int64_t>
ClientConnection::ServerInteger(std::string_view sql, const std::vector<std::int64_t>& parameters) {
  ClientAuthorizer::ServerScope server(*authorizer_);
  SqliteStatement query(Handle(), sql);
  for (std::size_t i = 0; i < parameters.size(); ++i)
    query.Bind(static_cast<int>(i) + 1, parameters[i]);
  if (!query.Step() || query.IsNull(0)) return std::nullopt;
  return query.Int(0);
}

// The pre-update hook sees a row's values by position only: each table's columns, and where it
// has its idVO.
void ClientConnection::LoadColumns() {
  SqliteStatement columns(Handle(), "SELECT t.name, c.cid, c.name FROM main.sqlite_schema t"
                                    " JOIN pragma_table_info(t.name, 'main') c"
                                    " WHERE t.type = 'table' ORDER BY t.name, c.cid");
  while (columns.Step()) {
    const std::string table = columns.Text(0), column = columns.Text(2);
    if (UpperCase(column) == "IDVO")
      vehicleColumns_.emplace(table, static_cast<int>(columns.Int(1)));
    columnNames_[table].push_back(column);
  }
}

std::vector<ChangedRow> ClientConnection::TakeChangedRows() {
  std::vector<ChangedRow> rows = std::exchange(changedRows_, {});
  if (std::exchange(changedRowsLost_, false))
    throw std::runtime_error("out of memory while keeping the changed rows for the journal");
  return rows;
}

void ClientConnection::PreUpdate(void* self, sqlite3* db, int operation, const char* /*database*/,
                                 const char* table, sqlite3_int64 oldKey, sqlite3_int64 newKey) {
  auto& connection = *static_cast<ClientConnection*>(self);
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
  // Only the schema's version triggers change rows from inside a statement.
  if (sqlite3_preupdate_depth(db) > 0) return;
  if (operation != SQLITE_DELETE && connection.WritesControlCharacter(db, operation))
    connection.controlCharacterWritten_ = true;
  try {
    std::optional<ChangedRow> before, after;
    if (operation != SQLITE_INSERT)
      before = ChangedRow{table, oldKey, vehicleOf(sqlite3_preupdate_old)};
    if (operation != SQLITE_DELETE)
      after = ChangedRow{table, newKey, vehicleOf(sqlite3_preupdate_new)};
    (after ? *after : *before).Values = connection.ChangedValues(db, table, operation);
    if (after) connection.changedRows_.push_back(std::move(*after));
    // An update that moves a row to another key or vehicle concerns the one it left too.
    if (before && (!after || !before->SameRow(connection.changedRows_.back())))
      connection.changedRows_.push_back(std::move(*before));
  } catch (...) { // nothing may leave a callback of SQLite's: the take reports it
    connection.changedRowsLost_ = true;
  }
}

// The columns the change sets, clears or writes over, but the version the server keeps.
std::vector<ChangedValue> ClientConnection::ChangedValues(sqlite3* db, const char* table,
                                                          int operation) const {
  std::vector<ChangedValue> values;
  auto names = columnNames_.find(table);
  if (names == columnNames_.end()) return values;
  for (int column = 0;
       column < sqlite3_preupdate_count(db) && column < static_cast<int>(names->second.size());
       ++column) {
    if (names->second[static_cast<std::size_t>(column)] == VersionColumn) continue;
    sqlite3_value* before = nullptr;
    sqlite3_value* after = nullptr;
    if (operation != SQLITE_INSERT) sqlite3_preupdate_old(db, column, &before);
    if (operation != SQLITE_DELETE) sqlite3_preupdate_new(db, column, &after);
    std::optional<std::string> old = JournalText(before), now = JournalText(after);
    if (old == now) continue;
    values.push_back(
        {names->second[static_cast<std::size_t>(column)], std::move(old), std::move(now)});
  }
  return values;
}

// The texts an insert or update writes, an update's unchanged columns left out: a row stored
// before the rule stays writable in its other columns.
bool ClientConnection::WritesControlCharacter(sqlite3* db, int operation) const {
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

void ClientConnection::RolledBack(void* self) {
  auto& connection = *static_cast<ClientConnection*>(self);
  connection.changedRows_.clear();
  connection.changedRowsLost_ = false;
  connection.controlCharacterWritten_ = false;
}

} // namespace orvane::server
