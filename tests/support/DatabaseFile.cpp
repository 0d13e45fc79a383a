#include "support/DatabaseFile.h"

#include <stdexcept>

namespace orvane::test {

DatabaseFile::DatabaseFile(const std::filesystem::path& applicationFile,
                           const std::filesystem::path& serverFile) {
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

DatabaseFile::~DatabaseFile() {
  sqlite3_close(db_);
}

void DatabaseFile::Execute(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "?";
    sqlite3_free(error);
    throw std::runtime_error(message + " in " + sql);
  }
}

std::vector<std::string> DatabaseFile::Rows(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in " + sql);
  std::vector<std::string> rows;
  int stepped;
  while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) {
    std::string row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      row += (column ? "|" : "") + std::string(text ? text : "NULL");
    }
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  if (stepped != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
  return rows;
}

std::string DatabaseFile::Snapshot() {
  std::string snapshot;
  for (const std::string schema : {"main", "server"}) {
    for (const std::string& entry :
         Rows("SELECT type, name, sql FROM " + schema + ".sqlite_schema ORDER BY name"))
      snapshot += schema + ": " + entry + "\n";
    for (const std::string& table :
         Rows("SELECT name FROM " + schema + ".sqlite_schema WHERE type = 'table' ORDER BY name")) {
      std::string quoted = "\"";
      for (char c : table)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      quoted += "\"";
      for (const std::string& row : Rows("SELECT * FROM " + schema + "." + quoted + " ORDER BY 1"))
        snapshot += schema + "." + table + ": " + row + "\n";
    }
  }
  return snapshot;
}

} // namespace orvane::test
