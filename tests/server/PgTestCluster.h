#pragma once
// A throwaway PostgreSQL cluster for the tests of one process: made with initdb in a private
// temporary folder, listening on a Unix socket in that folder only, with the server's roles
// set up by server/pg/CreateRoles.sql; stopped and removed at the end. Under root the cluster
// runs as the system's "postgres" user, since PostgreSQL refuses to run as root. The tests
// that use it change what a shared cluster must keep (the roles' rights, how a role logs in)
// and restart it, so it is theirs alone.
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace orvane::test {

class PgTestCluster {
public:
  // The one role that must log in with a password (every other is trusted), for the tests of
  // how the client role's password is found. The cluster has no such role until a test makes it.
  static constexpr const char* PasswordRole = "orvane_password_client";

  PgTestCluster();
  ~PgTestCluster();
  PgTestCluster(const PgTestCluster&) = delete;
  PgTestCluster& operator=(const PgTestCluster&) = delete;

  // A new empty database owned by orvane_server, with the roles' set-up run in it; returns
  // the URI that connects to it as orvane_server.
  std::string NewDatabase(const std::string& name);
  // The output of psql -c sql (unaligned, no headers), as the cluster's superuser unless
  // another user is named; throws with psql's message when it fails.
  std::string Psql(const std::string& database, const std::string& sql,
                   const std::string& user = "postgres");
  // Stops and starts the cluster again: every connection to it is cut.
  void Restart();

  std::string Uri(const std::string& database, const std::string& user = "orvane_server") const;

private:
  std::string Run(const std::string& program, const std::vector<std::string>& arguments);

  TempDir folder_;
  std::string data_, socket_;
};

} // namespace orvane::test
