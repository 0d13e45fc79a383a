#include "ScriptClient.h"

#include "net/UrlText.h"

#include <httplib.h>

#include <stdexcept>

namespace orvane::test {

ScriptReply RawGet(const std::string& url,
                   const std::vector<std::pair<std::string, std::string>>& headers) {
  // "http://host:port/path..." → the client for host:port and the raw path.
  std::size_t hostStart = url.find("://");
  std::size_t pathStart = url.find('/', hostStart + 3);
  if (hostStart == std::string::npos || pathStart == std::string::npos)
    throw std::invalid_argument("not an absolute URL: " + url);
  httplib::Client client(url.substr(0, pathStart));
  client.set_url_encode(false);
  client.set_read_timeout(60);
  httplib::Headers requestHeaders(headers.begin(), headers.end());
  httplib::Result result = client.Get(url.substr(pathStart), requestHeaders);
  if (!result) throw std::runtime_error("request failed: " + httplib::to_string(result.error()));
  return {result->status, result->get_header_value("Content-Type"), result->body};
}

ScriptReply EditorGet(const std::string& url) {
  return RawGet(EscapeUrl(url));
}

std::vector<std::string> AllValues(const std::string& reply, const std::string& name) {
  std::vector<std::string> values;
  const std::string open = "<" + name + ">", close = "</" + name + ">";
  for (std::size_t at = 0; (at = reply.find(open, at)) != std::string::npos;) {
    std::size_t end = reply.find(close, at);
    if (end == std::string::npos) break;
    values.push_back(reply.substr(at + open.size(), end - at - open.size()));
    at = end + close.size();
  }
  return values;
}

std::vector<std::string> LogItems(const std::string& reply) {
  return AllValues(reply, "LogItem");
}

std::string FirstValue(const std::string& reply, const std::string& name) {
  std::vector<std::string> values = AllValues(reply, name);
  return values.empty() ? std::string() : values.front();
}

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
