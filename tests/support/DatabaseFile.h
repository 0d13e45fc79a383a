#pragma once
// Direct access to a reference server's databases, for arranging fixtures and checking what the
// editor or the scripts stored.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane::test {

class ReferenceServer;

// The databases of a running reference server: its two SQLite files, the server's own attached
// as "server" as the server does it, or its PostgreSQL database with both schemas on the
// search path. Statements are written in SQLite's dialect.
class DatabaseFile {
public:
  explicit DatabaseFile(const ReferenceServer& server);
  // Two SQLite files of the server, wherever they are.
  DatabaseFile(const std::filesystem::path& applicationFile,
               const std::filesystem::path& serverFile);
  ~DatabaseFile();
  DatabaseFile(const DatabaseFile&) = delete;
  DatabaseFile& operator=(const DatabaseFile&) = delete;

  using Cells = std::vector<std::optional<std::string>>; // a row's column texts, none for NULL

  void Execute(const std::string& sql);
  std::vector<Cells> Table(const std::string& sql);
  // The rows of a query, each as its column texts joined with "|", "NULL" for a null.
  std::vector<std::string> Rows(const std::string& sql);
  // The first column of the first row; none for NULL or no row.
  std::optional<std::string> Value(const std::string& sql);
  // Every row of every table of both databases, for comparing them before and after a request.
  std::string Snapshot();
  // What a check of the database's structure finds wrong (broken pages or indexes, rows whose
  // foreign key finds nothing); empty when it is sound.
  std::vector<std::string> IntegrityFaults();
  // Whether another connection is in the middle of a write: it holds SQLite's write lock, or
  // the lock on a PostgreSQL table that a write takes.
  bool WriteUnderWay();

  class Backend;

private:
  std::unique_ptr<Backend> backend_;
};

} // namespace orvane::test
