#include "DatabaseSetup.h"

#include "demo/DemoData.h"
#include "schema/Schema.h"
#include "sql/Connection.h"
#include "sql/NewIdentifiers.h"

#include <stdexcept>

namespace orvane::server {
namespace {

void RemoveDatabaseFiles(const std::filesystem::path& file) {
  std::error_code ignored; // best effort: the creation error is the one to report
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(std::filesystem::path(file.string() + suffix), ignored);
}

} // namespace

void PrepareDatabase(const ServerOptions& options) {
  const std::filesystem::path& file = options.DatabaseFile;
  bool isNew = !std::filesystem::exists(file);
  if (isNew && file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::filesystem::create_directories(options.PhotosDir);
  try {
    Connection connection(file, IsApplicationTable);
    if (isNew) {
      CreateSchema(connection.Handle());
      if (options.Demo)
        SeedDemo(connection.Handle(),
                 {.CatalogueVersions = options.DemoCatalogue, .PhotosDir = options.PhotosDir});
    }
    CreateIdentifierCounters(connection);
  } catch (const std::exception& error) {
    if (isNew) RemoveDatabaseFiles(file);
    throw std::runtime_error("cannot prepare the database " + file.string() + ": " + error.what());
  }
}

} // namespace orvane::server
