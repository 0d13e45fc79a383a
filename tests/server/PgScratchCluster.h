#pragma once
// A PostgreSQL cluster of this test binary's own, in a temporary folder: initdb, a server that
// listens on a Unix socket in that folder only, every role let in over it without a password,
// stopped and removed when the object goes. PostgreSQL refuses to run as root: under root the
// cluster runs as "nobody".
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace orvane::test {

class PgScratchCluster {
public:
  PgScratchCluster();
  ~PgScratchCluster();
  PgScratchCluster(const PgScratchCluster&) = delete;
  PgScratchCluster& operator=(const PgScratchCluster&) = delete;

  // A libpq connection string for `database` as `role` (the superuser "postgres" by default).
  std::string Conninfo(const std::string& database, const std::string& role = "postgres") const;

private:
  void RunAsClusterUser(const std::string& program, const std::vector<std::string>& arguments);

  TempDir folder_;
  std::string bin_;
};

} // namespace orvane::test
