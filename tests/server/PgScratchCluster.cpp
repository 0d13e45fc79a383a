#include "PgScratchCluster.h"

#include "support/ProgramRun.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace orvane::test {
namespace {

// The newest PostgreSQL server installed.
std::string ServerBinaries() {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error))
    if (std::filesystem::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path());
  if (found.empty())
    throw std::runtime_error("no PostgreSQL server in /usr/lib/postgresql (scripts/install-deps)");
  std::ranges::sort(found, [](const auto& a, const auto& b) {
    return std::stoi(a.filename().string()) < std::stoi(b.filename().string());
  });
  return (found.back() / "bin").string();
}

} // namespace

PgScratchCluster::PgScratchCluster() : bin_(ServerBinaries()) {
  if (geteuid() == 0 && chown(folder_.path().c_str(), 65534, 65534) != 0)
    throw std::runtime_error("cannot give the cluster's folder to nobody");
  const std::string data = (folder_ / "data").string();
  RunAsClusterUser(bin_ + "/initdb", {"-D", data, "-U", "postgres", "-A", "trust", "--locale=C",
                                      "--encoding=UTF8", "--no-sync"});
  std::ofstream(folder_ / "data" / "postgresql.conf", std::ios::app)
      << "listen_addresses = ''\nunix_socket_directories = '" << folder_.path().string()
      << "'\nunix_socket_permissions = 0700\nfsync = off\nsynchronous_commit = off\n"
         "full_page_writes = off\n";
  RunAsClusterUser(bin_ + "/pg_ctl",
                   {"-D", data, "-l", (folder_ / "server.log").string(), "-w", "start"});
}

PgScratchCluster::~PgScratchCluster() {
  try {
    RunAsClusterUser(bin_ + "/pg_ctl",
                     {"-D", (folder_ / "data").string(), "-m", "immediate", "-w", "stop"});
  } catch (const std::exception&) {
    // Already stopped: the folder goes all the same.
  }
}

std::string PgScratchCluster::Conninfo(const std::string& database, const std::string& role) const {
  return "host=" + folder_.path().string() + " dbname=" + database + " user=" + role;
}

void PgScratchCluster::RunAsClusterUser(const std::string& program,
                                        const std::vector<std::string>& arguments) {
  ProgramRun run =
      geteuid() == 0
          ? RunProgram("/usr/bin/setpriv",
                       [&] {
                         std::vector<std::string> all = {"--reuid=nobody", "--regid=nogroup",
                                                         "--clear-groups", program};
                         all.insert(all.end(), arguments.begin(), arguments.end());
                         return all;
                       }())
          : RunProgram(program, arguments);
  if (run.ExitCode != 0)
    throw std::runtime_error(program + " failed: " + run.Output + run.Errors);
}

} // namespace orvane::test
