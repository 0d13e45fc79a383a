#include "support/ReferenceServer.h"

#include "support/StartLines.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

// The build defines where the server binary is; this is its default place in the build tree.
#ifndef ORVANE_SERVER_PATH
#define ORVANE_SERVER_PATH ORVANE_BINARY_DIR "/orvane-server"
#endif

namespace orvane::test {
namespace {

constexpr int kStopTimeoutMs = 30000;

std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

ReferenceServer::ReferenceServer(ReferenceServerOptions options)
    : databasePath_(folder_ / "orvane.db"), serverDatabasePath_(folder_ / "orvane-server.db"),
      ftpRoot_(folder_ / "ftp"), photosDir_(ftpRoot_ / "www" / "voimages") {
  databaseArgument_ = databasePath_;
  if (const ReferenceServer* first = options.SameDatabaseAs) {
    databasePath_ = first->databasePath_;
    serverDatabasePath_ = first->serverDatabasePath_;
    ftpRoot_ = first->ftpRoot_;
    photosDir_ = first->photosDir_;
    postgresConninfo_ = first->postgresConninfo_;
    databaseArgument_ = first->databaseArgument_;
  } else if (ServersOnPostgresql()) {
    postgres_ = std::make_unique<PostgresDatabase>();
    postgresConninfo_ = postgres_->Conninfo();
    databaseArgument_ = postgres_->Url();
  }
  std::filesystem::create_directories(photosDir_);
  std::vector<std::string> arguments = {
      ORVANE_SERVER_PATH, "--port", "0", "--db", databaseArgument_, "--photos", photosDir_.string()};
  if (options.Demo) arguments.push_back("--demo");
  arguments.insert(arguments.end(), options.Arguments.begin(), options.Arguments.end());
  std::vector<char*> argv;
  for (auto& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw SystemError("pipe");
  pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) throw SystemError("fork");
  if (pid_ == 0) {
    // The child: dies with the test process, writes its start-up lines into the pipe.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    dup2(pipeFds[1], STDOUT_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  stdoutFd_ = pipeFds[0];
  pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  try {
    if (pidFd_ < 0) throw SystemError("pidfd_open");
    std::vector<std::string> roots =
        ReadStartLines(stdoutFd_, {"HttpRoot: ", "PhotoWebRoot: "}, "orvane-server");
    httpRoot_ = roots[0];
    photoWebRoot_ = roots[1];
  } catch (...) {
    Stop();
    close(stdoutFd_);
    throw;
  }
}

ReferenceServer::~ReferenceServer() {
  Stop();
  close(stdoutFd_);
}

int ReferenceServer::Stop() {
  if (pid_ < 0) return waitStatus_;
  kill(pid_, SIGTERM);
  pollfd ended{pidFd_, POLLIN, 0};
  int polled;
  do
    polled = pidFd_ < 0 ? 0 : poll(&ended, 1, kStopTimeoutMs);
  while (polled < 0 && errno == EINTR);
  if (polled <= 0) kill(pid_, SIGKILL);
  while (waitpid(pid_, &waitStatus_, 0) < 0 && errno == EINTR) {
  }
  if (pidFd_ >= 0) close(pidFd_);
  pid_ = -1;
  pidFd_ = -1;
  return waitStatus_;
}

} // namespace orvane::test
