#include "PgTestCluster.h"

#include "support/FileBytes.h"
#include "support/ProgramRun.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace orvane::test {
namespace {

const std::string kBin = "/usr/lib/postgresql/15/bin/";

} // namespace

PgTestCluster::PgTestCluster()
    : data_((folder_ / "data").string()), socket_((folder_ / "socket").string()) {
  std::filesystem::create_directories(socket_);
  if (geteuid() == 0) Run("/bin/chown", {"-R", "postgres:postgres", folder_.path().string()});
  Run(kBin + "initdb",
      {"-D", data_, "-U", "postgres", "--auth=trust", "-E", "UTF8", "--locale=C", "--no-sync"});
  const std::filesystem::path hba = std::filesystem::path(data_) / "pg_hba.conf";
  std::string rules =
      "local all " + std::string(PasswordRole) + " scram-sha-256\n" + ReadFileBytes(hba);
  WriteFileBytes(hba, rules);
  Run(kBin + "pg_ctl", {"-D", data_, "-w", "-s", "-l", (folder_ / "log").string(), "-o",
                        "-c listen_addresses='' -k " + socket_ + " -c fsync=off", "start"});
  // Once in template1: every database made later inherits the functions taken away.
  Run(kBin + "psql", {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", socket_, "-U", "postgres", "-d",
                      "template1", "-f", ORVANE_SOURCE_DIR "/server/pg/CreateRoles.sql"});
}

PgTestCluster::~PgTestCluster() {
  try {
    Run(kBin + "pg_ctl", {"-D", data_, "-w", "-s", "-m", "immediate", "stop"});
  } catch (const std::exception&) {
    // A cluster that did not stop dies with its folder's removal at the latest.
  }
}

std::string PgTestCluster::Run(const std::string& program,
                               const std::vector<std::string>& arguments) {
  std::vector<std::string> command = arguments;
  std::string runner = program;
  if (geteuid() == 0 && program.starts_with(kBin)) {
    command.insert(command.begin(), {"-u", "postgres", "--", program});
    runner = "/usr/sbin/runuser";
  }
  ProgramRun run = RunProgram(runner, command);
  if (run.ExitCode != 0) throw std::runtime_error(program + " failed: " + run.Errors + run.Output);
  return run.Output;
}

std::string PgTestCluster::NewDatabase(const std::string& name) {
  Psql("postgres", "CREATE DATABASE \"" + name + "\" OWNER orvane_server");
  Run(kBin + "psql", {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", socket_, "-U", "postgres", "-d",
                      name, "-f", ORVANE_SOURCE_DIR "/server/pg/CreateRoles.sql"});
  return Uri(name);
}

std::string PgTestCluster::Psql(const std::string& database, const std::string& sql,
                                const std::string& user) {
  return Run(kBin + "psql", {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", socket_, "-U",
                             user, "-d", database, "-c", sql});
}

void PgTestCluster::Restart() {
  Run(kBin + "pg_ctl", {"-D", data_, "-w", "-s", "-m", "fast", "restart"});
}

std::string PgTestCluster::Uri(const std::string& database, const std::string& user) const {
  return "postgresql:///" + database + "?host=" + socket_ + "&user=" + user;
}

} // namespace orvane::test
