#include "DatabaseSetup.h"

#include "demo/DemoData.h"
#include "pg/PgClientSession.h"
#include "pg/PgDatabaseSetup.h"
#include "schema/Schema.h"
#include "sqlite/Connection.h"
#include "sqlite/SqliteClientSession.h"

#include <stdexcept>

namespace orvane::server {
namespace {

void RemoveDatabaseFiles(const std::filesystem::path& file) {
  std::error_code ignored; // best effort: the creation error is the one to report
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(std::filesystem::path(file.string() + suffix), ignored);
}

std::optional<DemoOptions> DemoOf(const ServerOptions& options) {
  if (!options.Demo) return std::nullopt;
  return DemoOptions{.CatalogueVersions = options.DemoCatalogue, .PhotosDir = options.PhotosDir};
}

// Concessions added to the server's tables by hand become codes that records may name.
void AddConcessionCodes(Session& session) {
  session.Execute("INSERT OR IGNORE INTO main.tConcessionCodes (Concession)"
                  " SELECT Concession FROM server.tConcessions");
}

void PrepareSqliteDatabase(const ServerOptions& options) {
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
  try {
    const std::atomic<bool> neverStopped = false;
    Connection connection(files, ClientLimits{}, neverStopped);
    if (isNew) {
      CreateSchema(connection.Handle());
      if (std::optional<DemoOptions> demo = DemoOf(options)) SeedDemo(connection.Handle(), *demo);
    } else if (HasServerTablesInside(connection.Handle())) {
      throw std::runtime_error(
          "it holds the users and configuration too, as one file did in earlier versions; the "
          "server now keeps those in a database of their own: start with a new database");
    } else {
      AddMissingServerTables(connection.Handle());
    }
    AddConcessionCodes(connection);
  } catch (const std::exception& error) {
    if (isNew) {
      RemoveDatabaseFiles(files.Application);
      RemoveDatabaseFiles(files.Server);
    }
    throw std::runtime_error("cannot prepare the database " + files.Application.string() + ": " +
                             error.what());
  }
}

void PreparePostgresDatabase(const ServerOptions& options, MissingSchemas missing) {
  try {
    AddConcessionCodes(*OpenPostgresDatabase(*options.Postgres, missing, DemoOf(options)));
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("cannot prepare the PostgreSQL database: ") +
                             error.what());
  }
}

} // namespace

DatabaseFiles DatabaseFilesOf(const ServerOptions& options) {
  return {options.DatabaseFile, ServerDatabaseFile(options.DatabaseFile)};
}

void PrepareDatabase(const ServerOptions& options) {
  std::filesystem::create_directories(options.PhotosDir);
  if (options.Postgres)
    PreparePostgresDatabase(options, MissingSchemas::Create);
  else
    PrepareSqliteDatabase(options);
}

void PrepareExistingDatabase(const ServerOptions& options) {
  if (options.Postgres) return PreparePostgresDatabase(options, MissingSchemas::Refuse);
  const DatabaseFiles files = DatabaseFilesOf(options);
  if (!std::filesystem::exists(files.Application) && !std::filesystem::exists(files.Server))
    throw std::runtime_error("no database " + files.Application.string());
  PrepareDatabase(options);
}

SessionFactories SessionFactoriesOf(const ServerOptions& options, const ClientLimits& limits) {
  if (options.Postgres) {
    const PostgresTarget target = *options.Postgres;
    return {.Client = [target, limits](
                          const std::atomic<bool>& stopping) -> std::unique_ptr<ClientSession> {
              return std::make_unique<PgClientSession>(target, limits, &stopping);
            },
            .Server = [target](const std::atomic<bool>&) -> std::unique_ptr<Session> {
              return std::make_unique<PgConnection>(ConnectPostgres(target, PostgresRole::Server),
                                                    PostgresRole::Server);
            }};
  }
  const DatabaseFiles files = DatabaseFilesOf(options);
  return {.Client = [files,
                     limits](const std::atomic<bool>& stopping) -> std::unique_ptr<ClientSession> {
            return std::make_unique<SqliteClientSession>(files, limits, stopping);
          },
          .Server = [files, limits](const std::atomic<bool>& stopping) -> std::unique_ptr<Session> {
            return std::make_unique<Connection>(files, limits, stopping);
          }};
}

} // namespace orvane::server
