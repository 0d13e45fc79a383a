#include "schema/SqliteStatement.h"

#include "db/ValueText.h"

#include <stdexcept>

namespace orvane::server {
namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

void ExecSql(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw std::runtime_error("SQL error: " + text);
  }
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql, bool persistent) : db_(db) {
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                         persistent ? SQLITE_PREPARE_PERSISTENT : 0, &statement_,
                         nullptr) != SQLITE_OK)
    Fail(db, "SQL error in \"" + std::string(sql) + "\"");
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK)
    Fail(db_, "SQL bind");
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) Fail(db_, "SQL bind");
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
  if (sqlite3_bind_double(statement_, index, value) != SQLITE_OK) Fail(db_, "SQL bind");
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) Fail(db_, "SQL bind");
  return *this;
}

int SqliteStatement::ParameterIndex(const char* name) const {
  int index = sqlite3_bind_parameter_index(statement_, name);
  if (index == 0) throw std::runtime_error(std::string("SQL bind: no parameter ") + name);
  return index;
}

bool SqliteStatement::Step() {
  int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  Fail(db_, "SQL error");
}

void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

std::string SqliteStatement::Text(int column) const {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text ? std::string(text, sqlite3_column_bytes(statement_, column)) : std::string();
}

std::int64_t SqliteStatement::Int(int column) const {
  return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::Real(int column) const {
  return sqlite3_column_double(statement_, column);
}

int SqliteStatement::ColumnCount() const {
  return sqlite3_column_count(statement_);
}

std::string_view SqliteStatement::ColumnName(int column) const {
  return sqlite3_column_name(statement_, column);
}

ColumnKind SqliteStatement::Kind(int column) const {
  if (kinds_.size() != static_cast<std::size_t>(ColumnCount())) {
    kinds_.clear();
    for (int each = 0; each < ColumnCount(); ++each)
      kinds_.push_back(KindOfDeclaredType(sqlite3_column_decltype(statement_, each)));
  }
  return kinds_[static_cast<std::size_t>(column)];
}

bool SqliteStatement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

bool SqliteStatement::IsNumber(int column) const {
  int storage = sqlite3_column_type(statement_, column);
  return storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
}

std::string SqliteStatement::EditorText(int column) const {
  std::string text;
  AppendEditorText(text, column);
  return text;
}

void SqliteStatement::AppendEditorText(std::string& out, int column) const {
  AppendColumnText(out, statement_, column, Kind(column));
}

SqliteTransaction::SqliteTransaction(sqlite3* db) : db_(db) {
  ExecSql(db, "BEGIN");
}

SqliteTransaction::~SqliteTransaction() {
  if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::Commit() {
  ExecSql(db_, "COMMIT");
  open_ = false;
}

} // namespace orvane::server
