#include "support/DatabaseFile.h"

#include "pg/PgStatementText.h"
#include "support/PostgresConnection.h"
#include "support/ReferenceServer.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace orvane::test {

namespace {

// Each row as its column texts joined with "|", "NULL" for a null.
std::vector<std::string> Joined(const std::vector<DatabaseFile::Cells>& table) {
  std::vector<std::string> rows;
  for (const DatabaseFile::Cells& cells : table) {
    std::string row;
    for (std::size_t column = 0; column < cells.size(); ++column)
      row += (column ? "|" : "") + cells[column].value_or("NULL");
    rows.push_back(row);
  }
  return rows;
}

// A name between double quotes, as both databases read it.
std::string QuotedName(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name)
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

} // namespace

class DatabaseFile::Backend {
public:
  virtual ~Backend() = default;
  virtual void Execute(const std::string& sql) = 0;
  virtual std::vector<Cells> Table(const std::string& sql) = 0;
  virtual std::string Snapshot() = 0;
  virtual std::vector<std::string> IntegrityFaults() = 0;
  virtual bool WriteUnderWay() = 0;

  std::vector<std::string> Rows(const std::string& sql) { return Joined(Table(sql)); }
};

namespace {

class SqliteFiles : public DatabaseFile::Backend {
public:
  SqliteFiles(const std::filesystem::path& applicationFile, const std::filesystem::path& serverFile)
      : applicationFile_(applicationFile) {
    // Both exist once the server has started: opening must not make an empty one.
    for (const auto& file : {applicationFile, serverFile})
      if (!std::filesystem::exists(file)) throw std::runtime_error("no database " + file.string());
    if (sqlite3_open(applicationFile.c_str(), &db_) != SQLITE_OK)
      throw std::runtime_error("cannot open " + applicationFile.string());
    sqlite3_busy_timeout(db_, 10000);
    Execute("PRAGMA foreign_keys = ON");
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(db_, "ATTACH DATABASE ?1 AS server", -1, &attach, nullptr);
    sqlite3_bind_text(attach, 1, serverFile.c_str(), -1, SQLITE_TRANSIENT);
    int attached = sqlite3_step(attach);
    sqlite3_finalize(attach);
    if (attached != SQLITE_DONE) throw std::runtime_error("cannot attach " + serverFile.string());
  }
  ~SqliteFiles() override { sqlite3_close(db_); }

  void Execute(const std::string& sql) override {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(message + " in " + sql);
    }
  }

  std::vector<DatabaseFile::Cells> Table(const std::string& sql) override {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in " + sql);
    std::vector<DatabaseFile::Cells> rows;
    int stepped;
    while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) {
      DatabaseFile::Cells& row = rows.emplace_back();
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.push_back(text ? std::optional<std::string>(text) : std::nullopt);
      }
    }
    sqlite3_finalize(statement);
    if (stepped != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    return rows;
  }

  std::string Snapshot() override {
    std::string snapshot;
    for (const std::string schema : {"main", "server"}) {
      for (const std::string& entry :
           Rows("SELECT type, name, sql FROM " + schema + ".sqlite_schema ORDER BY name"))
        snapshot += schema + ": " + entry + "\n";
      for (const std::string& table :
           Rows("SELECT name FROM " + schema + ".sqlite_schema WHERE type = 'table' ORDER BY name"))
        for (const std::string& row :
             Rows("SELECT * FROM " + schema + "." + QuotedName(table) + " ORDER BY 1"))
          snapshot += schema + "." + table + ": " + row + "\n";
    }
    return snapshot;
  }

  std::vector<std::string> IntegrityFaults() override {
    std::vector<std::string> faults;
    for (const std::string& problem : Rows("PRAGMA integrity_check"))
      if (problem != "ok") faults.push_back(problem);
    for (const std::string& orphan : Rows("PRAGMA foreign_key_check"))
      faults.push_back("foreign key: " + orphan);
    return faults;
  }

  // A connection of its own, which does not wait for the lock.
  bool WriteUnderWay() override {
    sqlite3* db = nullptr;
    sqlite3_open(applicationFile_.c_str(), &db);
    bool held = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_BUSY;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return held;
  }

private:
  std::filesystem::path applicationFile_;
  sqlite3* db_ = nullptr;
};

// PostgreSQL's text of a value as SQLite gives it: booleans as 1 and 0, reals with 15
// significant digits and a decimal point.
std::string AsSqliteText(Oid type, const std::string& text) {
  constexpr Oid kBoolean = 16, kReal = 700, kDouble = 701;
  if (type == kBoolean) return text == "t" ? "1" : "0";
  if (type != kReal && type != kDouble) return text;
  char formatted[64];
  std::snprintf(formatted, sizeof formatted, "%.15g", std::strtod(text.c_str(), nullptr));
  std::string real = formatted;
  if (real.find_first_of(".eni") == std::string::npos) real += ".0";
  return real;
}

// The fixture's statements, in SQLite's dialect, are translated as the server translates its
// own, and values come back as SQLite gives them.
class PostgresSchemas : public DatabaseFile::Backend {
public:
  explicit PostgresSchemas(const std::string& conninfo) : connection_(conninfo) {
    // Both of the server's schemas, so that the tables are found by their names alone.
    connection_.Table(
        "SELECT set_config('search_path', string_agg(quote_ident(nspname), ', '), false) FROM "
        "pg_namespace WHERE nspname LIKE 'orvane%'");
  }

  void Execute(const std::string& sql) override {
    connection_.Execute(server::PostgresStatementText(sql));
  }

  std::vector<DatabaseFile::Cells> Table(const std::string& sql) override {
    std::vector<Oid> types;
    std::vector<DatabaseFile::Cells> rows =
        connection_.Table(server::PostgresStatementText(sql), &types);
    for (DatabaseFile::Cells& row : rows)
      for (std::size_t column = 0; column < row.size(); ++column)
        if (row[column]) row[column] = AsSqliteText(types[column], *row[column]);
    return rows;
  }

  std::string Snapshot() override {
    static constexpr const char* kOwnTables =
        "FROM information_schema.tables WHERE table_type = 'BASE TABLE' AND table_schema NOT IN "
        "('pg_catalog', 'information_schema')";
    std::string snapshot;
    for (const std::string& column : Native(
             std::string("SELECT c.table_schema, c.table_name, c.column_name, c.data_type, "
                         "c.column_default FROM information_schema.columns c JOIN "
                         "(SELECT table_schema, table_name ") +
             kOwnTables + ") t USING (table_schema, table_name) ORDER BY 1, 2, c.ordinal_position"))
      snapshot += "column: " + column + "\n";
    for (const std::string& table :
         Native(std::string("SELECT table_schema || '|' || table_name ") + kOwnTables +
                " ORDER BY 1")) {
      std::size_t bar = table.find('|');
      std::string name = QuotedName(table.substr(0, bar)) + "." + QuotedName(table.substr(bar + 1));
      for (const std::string& row : Native("SELECT * FROM " + name + " ORDER BY 1"))
        snapshot += table + ": " + row + "\n";
    }
    return snapshot;
  }

  // PostgreSQL checks every foreign key at each statement, and keeps no structure that a
  // client could check: there is nothing to find.
  std::vector<std::string> IntegrityFaults() override { return {}; }

  bool WriteUnderWay() override {
    return Native("SELECT count(*) FROM pg_locks WHERE mode = 'RowExclusiveLock' AND granted AND "
                  "locktype = 'relation' AND pid <> pg_backend_pid() AND "
                  "database = (SELECT oid FROM pg_database WHERE datname = current_database())")
               .at(0) != "0";
  }

private:
  std::vector<std::string> Native(const std::string& sql) { return Joined(connection_.Table(sql)); }

  PostgresConnection connection_;
};

} // namespace

DatabaseFile::DatabaseFile(const ReferenceServer& server) {
  if (server.PostgresConninfo().empty())
    backend_ = std::make_unique<SqliteFiles>(server.DatabasePath(), server.ServerDatabasePath());
  else
    backend_ = std::make_unique<PostgresSchemas>(server.PostgresConninfo());
}

DatabaseFile::DatabaseFile(const std::filesystem::path& applicationFile,
                           const std::filesystem::path& serverFile)
    : backend_(std::make_unique<SqliteFiles>(applicationFile, serverFile)) {}

DatabaseFile::~DatabaseFile() = default;

void DatabaseFile::Execute(const std::string& sql) {
  backend_->Execute(sql);
}

std::vector<DatabaseFile::Cells> DatabaseFile::Table(const std::string& sql) {
  return backend_->Table(sql);
}

std::vector<std::string> DatabaseFile::Rows(const std::string& sql) {
  return backend_->Rows(sql);
}

std::optional<std::string> DatabaseFile::Value(const std::string& sql) {
  std::vector<Cells> table = backend_->Table(sql);
  if (table.empty() || table[0].empty()) return std::nullopt;
  return table[0][0];
}

std::string DatabaseFile::Snapshot() {
  return backend_->Snapshot();
}

std::vector<std::string> DatabaseFile::IntegrityFaults() {
  return backend_->IntegrityFaults();
}

bool DatabaseFile::WriteUnderWay() {
  return backend_->WriteUnderWay();
}

} // namespace orvane::test
