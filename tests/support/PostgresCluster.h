#pragma once
// The PostgreSQL cluster of the tests that run on PostgreSQL. Under ctest it is the one cluster
// of the whole run, which a fixture starts (ORVANE_TEST_POSTGRES_CLUSTER names the file that
// holds its socket folder); else this process starts one of its own at the first use
// (scripts/postgres-cluster run), which goes when the process ends, however it ends. Each
// test gets a database of its own in it.
#include <sys/types.h>

#include <string>

namespace orvane::test {

// Whether this process's reference servers run on PostgreSQL (ORVANE_TEST_DATABASE=postgresql)
// rather than on SQLite files (the variable unset, empty or "sqlite").
bool ServersOnPostgresql();

class PostgresCluster {
public:
  static PostgresCluster& Get();
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // The folder of its Unix socket, the only way in.
  const std::string& SocketFolder() const { return socketFolder_; }
  // A libpq connection string for `database` as `role` (the superuser "postgres" by default).
  std::string Conninfo(const std::string& database, const std::string& role = "postgres") const;

private:
  PostgresCluster();
  // Ends this process's own cluster: the script stops it and removes its folder.
  void EndScript();

  std::string socketFolder_;
  pid_t scriptPid_ = -1; // the script that keeps this process's own cluster
  int scriptInput_ = -1; // the cluster lasts until this is closed
};

// A new empty database of the cluster, owned by the server's role orvane_server, dropped
// when the object goes.
class PostgresDatabase {
public:
  PostgresDatabase();
  ~PostgresDatabase();
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;

  const std::string& Name() const { return name_; }
  // The address orvane-server is given: "postgresql://orvane_server@/NAME?host=FOLDER".
  std::string Url() const;
  // A connection string as the server's role.
  std::string Conninfo() const;

private:
  std::string name_;
};

} // namespace orvane::test
