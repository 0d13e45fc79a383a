#pragma once
// The reference server run as a child process for one test: a fresh database and photo folder
// in a temporary folder, a free loopback port, stopped (and killed if it will not stop) when
// the object goes away. The child also dies with the test process.
#include "support/TempDir.h"

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orvane::test {

struct ReferenceServerOptions {
  bool Demo = false; // seed the demo data into the new database
  std::vector<std::string> Arguments = {}; // further options of the server's command line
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
  // The application's database (the vehicle records) and the server's own beside it (users,
  // configuration, identifier counters).
  const std::filesystem::path& DatabasePath() const { return databasePath_; }
  const std::filesystem::path& ServerDatabasePath() const { return serverDatabasePath_; }
  // The photo folder is "www/voimages" below FtpRoot(), the root an FTP server should serve.
  const std::filesystem::path& PhotosDir() const { return photosDir_; }
  const std::filesystem::path& FtpRoot() const { return ftpRoot_; }
  pid_t Pid() const { return pid_; }

  // Sends SIGTERM and waits for the process; returns its wait status (see waitpid). Killed
  // after a generous grace period so that a hung server cannot hang the test.
  int Stop();

private:
  TempDir folder_;
  std::filesystem::path databasePath_, serverDatabasePath_, ftpRoot_, photosDir_;
  std::string httpRoot_, photoWebRoot_;
  pid_t pid_ = -1;
  int pidFd_ = -1;
  int stdoutFd_ = -1;
  int waitStatus_ = 0;
};

} // namespace orvane::test
