#include "DatabaseSetup.h"

#include "demo/DemoData.h"
#include "schema/Schema.h"
#include "sql/Connection.h"

#include <stdexcept>

namespace orvane::server {
namespace {

void RemoveDatabaseFiles(const std::filesystem::path& file) {
  std::error_code ignored; // best effort: the creation error is the one to report
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(std::filesystem::path(file.string() + suffix), ignored);
}

} // namespace

DatabaseFiles DatabaseFilesOf(const ServerOptions& options) {
  return {options.DatabaseFile, ServerDatabaseFile(options.DatabaseFile)};
}

void PrepareDatabase(const ServerOptions& options) {
  const DatabaseFiles files = DatabaseFilesOf(options);
  bool hasApplication = std::filesystem::exists(files.Application);
  bool hasServer = std::filesystem::exists(files.Server);
  if (hasApplication != hasServer)
    throw std::runtime_error("cannot prepare the database " + files.Application.string() + ": " +
                             (hasApplication ? files.Server : files.Application).string() +
                             " is missing (the two files go together)");
  bool isNew = !hasApplication;
  if (isNew && files.Application.has_parent_path())
    std::filesystem::create_directories(files.Application.parent_path());
  std::filesystem::create_directories(options.PhotosDir);
  try {
    const std::atomic<bool> neverStopped = false;
    Connection connection(files, ConnectionRole::Server, IsApplicationTable, ClientLimits{},
                          neverStopped);
    if (isNew) {
      CreateSchema(connection.Handle());
      if (options.Demo)
        SeedDemo(connection.Handle(),
                 {.CatalogueVersions = options.DemoCatalogue, .PhotosDir = options.PhotosDir});
    } else if (HasServerTablesInside(connection.Handle())) {
      throw std::runtime_error(
          "it holds the users and configuration too, as one file did in earlier versions; the "
          "server now keeps those in a database of their own: start with a new database");
    } else {
      AddMissingServerTables(connection.Handle());
    }
    // Concessions added to the server's database by hand become codes that records may name.
    connection.Execute("INSERT OR IGNORE INTO main.tConcessionCodes (Concession)"
                       " SELECT Concession FROM server.tConcessions");
  } catch (const std::exception& error) {
    if (isNew) {
      RemoveDatabaseFiles(files.Application);
      RemoveDatabaseFiles(files.Server);
    }
    throw std::runtime_error("cannot prepare the database " + files.Application.string() + ": " +
                             error.what());
  }
}

void PrepareExistingDatabase(const ServerOptions& options) {
  const DatabaseFiles files = DatabaseFilesOf(options);
  if (!std::filesystem::exists(files.Application) && !std::filesystem::exists(files.Server))
    throw std::runtime_error("no database " + files.Application.string());
  PrepareDatabase(options);
}

} // namespace orvane::server
