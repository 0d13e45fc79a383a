#pragma once
// Direct access to a reference server's two database files, for arranging fixtures and checking
// what the editor or the scripts stored.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orvane::test {

// Direct access to the server's two database files, the server's own attached as "server" as
// the server does it, for arranging fixtures and checking results.
class DatabaseFile {
public:
  DatabaseFile(const std::filesystem::path& applicationFile,
               const std::filesystem::path& serverFile);
  ~DatabaseFile();
  DatabaseFile(const DatabaseFile&) = delete;
  DatabaseFile& operator=(const DatabaseFile&) = delete;

  void Execute(const std::string& sql);
  // The rows of a query, each as its column texts joined with "|".
  std::vector<std::string> Rows(const std::string& sql);
  // Every row of every table of both databases, for comparing them before and after a request.
  std::string Snapshot();

private:
  sqlite3* db_ = nullptr;
};

} // namespace orvane::test
