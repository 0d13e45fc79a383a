#include "support/PostgresCluster.h"

#include "support/PostgresConnection.h"
#include "support/ProgramRun.h"
#include "support/StartLines.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace orvane::test {
namespace {

constexpr const char* kClusterScript = ORVANE_SOURCE_DIR "/scripts/postgres-cluster";
constexpr const char* kRolesScript = ORVANE_SOURCE_DIR "/server/pg/CreateRoles.sql";

// A value of a libpq connection string, quoted.
std::string Quoted(std::string_view value) {
  std::string quoted = "'";
  for (char c : value)
    quoted += c == '\'' || c == '\\' ? std::string{'\\', c} : std::string{c};
  return quoted + "'";
}

std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

bool ServersOnPostgresql() {
  const char* value = std::getenv("ORVANE_TEST_DATABASE");
  std::string_view database = value ? value : "";
  if (database.empty() || database == "sqlite") return false;
  if (database == "postgresql") return true;
  throw std::invalid_argument("ORVANE_TEST_DATABASE is \"" + std::string(database) +
                              "\": sqlite or postgresql");
}

PostgresCluster& PostgresCluster::Get() {
  static PostgresCluster cluster;
  return cluster;
}

PostgresCluster::PostgresCluster() {
  if (const char* file = std::getenv("ORVANE_TEST_POSTGRES_CLUSTER")) {
    std::ifstream pointer(file);
    if (!std::getline(pointer, socketFolder_) || socketFolder_.empty())
      throw std::runtime_error(std::string("no PostgreSQL cluster named in ") + file +
                               ": its fixture did not start it");
    return;
  }
  // This process's own: the script keeps it while its standard input, a pipe that only this
  // process holds, stays open.
  int input[2], output[2];
  if (pipe2(input, O_CLOEXEC) != 0) throw SystemError("pipe");
  if (pipe2(output, O_CLOEXEC) != 0) throw SystemError("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  char* argv[] = {const_cast<char*>(kClusterScript), const_cast<char*>("run"), nullptr};
  int spawned = posix_spawn(&scriptPid_, kClusterScript, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(output[1]);
  scriptInput_ = input[1];
  if (spawned != 0) {
    close(output[0]);
    close(scriptInput_);
    errno = spawned;
    throw SystemError(std::string("cannot start ") + kClusterScript);
  }
  try {
    socketFolder_ = ReadStartLines(output[0], {"PostgresSocket: "}, kClusterScript)[0];
  } catch (...) {
    close(output[0]);
    EndScript();
    throw;
  }
  close(output[0]);
}

PostgresCluster::~PostgresCluster() {
  EndScript();
}

void PostgresCluster::EndScript() {
  if (scriptPid_ < 0) return;
  close(scriptInput_);
  int status = 0;
  while (waitpid(scriptPid_, &status, 0) < 0 && errno == EINTR) {
  }
  scriptPid_ = -1;
}

std::string PostgresCluster::Conninfo(const std::string& database, const std::string& role) const {
  return "host=" + Quoted(socketFolder_) + " dbname=" + Quoted(database) + " user=" + Quoted(role);
}

PostgresDatabase::PostgresDatabase() {
  static std::atomic<int> made = 0;
  // The process number keeps apart the databases of the tests that share a cluster.
  name_ = "orvane_test_" + std::to_string(getpid()) + "_" + std::to_string(++made);
  PostgresConnection(PostgresCluster::Get().Conninfo("postgres"))
      .Execute("CREATE DATABASE " + name_ + " OWNER orvane_server");
  // What a DBA runs in the server's database: the grants on the database itself, which are not
  // copied from the template.
  ProgramRun run = RunProgram("/usr/bin/psql",
                              {"-h", PostgresCluster::Get().SocketFolder(), "-U", "postgres", "-d",
                               name_, "-X", "-q", "-v", "ON_ERROR_STOP=1", "-f", kRolesScript});
  if (run.ExitCode != 0)
    throw std::runtime_error("psql -f " + std::string(kRolesScript) + " failed: " + run.Errors);
}

PostgresDatabase::~PostgresDatabase() {
  try {
    PostgresConnection(PostgresCluster::Get().Conninfo("postgres"))
        .Execute("DROP DATABASE " + name_ + " WITH (FORCE)");
  } catch (const std::exception& error) {
    ADD_FAILURE() << "the test database stays: " << error.what();
  }
}

std::string PostgresDatabase::Url() const {
  return "postgresql://orvane_server@/" + name_ + "?host=" + PostgresCluster::Get().SocketFolder();
}

std::string PostgresDatabase::Conninfo() const {
  return PostgresCluster::Get().Conninfo(name_, "orvane_server");
}

} // namespace orvane::test
