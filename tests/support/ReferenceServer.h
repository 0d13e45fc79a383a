#pragma once
// The reference server run as a child process for one test: a fresh database and photo folder
// in a temporary folder, a free loopback port, stopped (and killed if it will not stop) when
// the object goes away. The child also dies with the test process. The database is a pair of
// SQLite files, or a new database of the tests' PostgreSQL cluster when ServersOnPostgresql().
#include "support/PostgresCluster.h"
#include "support/TempDir.h"

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orvane::test {

class ReferenceServer;

struct ReferenceServerOptions {
  bool Demo = false;                       // seed the demo data into the new database
  std::vector<std::string> Arguments = {}; // further options of the server's command line
  // Serve the database and photo folder of this running server instead of new ones, as a
  // second instance of one site does; it must outlive the new server.
  const ReferenceServer* SameDatabaseAs = nullptr;
};

class ReferenceServer {
public:
  explicit ReferenceServer(ReferenceServerOptions options = {});
  ~ReferenceServer();
  ReferenceServer(const ReferenceServer&) = delete;
  ReferenceServer& operator=(const ReferenceServer&) = delete;

  // "http://127.0.0.1:PORT/orvane/" and "http://127.0.0.1:PORT/voimages/", as printed by the
  // server at start.
  const std::string& HttpRoot() const { return httpRoot_; }
  const std::string& PhotoWebRoot() const { return photoWebRoot_; }
  // On SQLite, the application's database (the vehicle records) and the server's own beside it
  // (users, configuration, identifier counters).
  const std::filesystem::path& DatabasePath() const { return databasePath_; }
  const std::filesystem::path& ServerDatabasePath() const { return serverDatabasePath_; }
  // On PostgreSQL, a libpq connection string to its database as the server's role; empty on
  // SQLite.
  const std::string& PostgresConninfo() const { return postgresConninfo_; }
  // The photo folder is "www/voimages" below FtpRoot(), the root an FTP server should serve.
  const std::filesystem::path& PhotosDir() const { return photosDir_; }
  const std::filesystem::path& FtpRoot() const { return ftpRoot_; }
  pid_t Pid() const { return pid_; }

  // Sends SIGTERM and waits for the process; returns its wait status (see waitpid). Killed
  // after a generous grace period so that a hung server cannot hang the test.
  int Stop();

private:
  TempDir folder_;
  std::unique_ptr<PostgresDatabase> postgres_; // the database it made, when on PostgreSQL
  std::filesystem::path databasePath_, serverDatabasePath_, ftpRoot_, photosDir_;
  std::string databaseArgument_, postgresConninfo_, httpRoot_, photoWebRoot_;
  pid_t pid_ = -1;
  int pidFd_ = -1;
  int stdoutFd_ = -1;
  int waitStatus_ = 0;
};

} // namespace orvane::test
