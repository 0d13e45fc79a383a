#include "support/FtpServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orvane::test {

namespace {

using Clock = std::chrono::steady_clock;
// How long the server may take to listen, or to log what a test waits for: a sanitizer build on
// a loaded machine is slow, but a server that is stuck must fail the test, not hang it.
constexpr std::chrono::seconds kWaitLimit{60};

enum class ReadResult { Line, Ended, TimedOut };

// Reads one line from the pipe, waiting for it until the deadline at most.
ReadResult ReadLine(int fd, std::string& line,
                    Clock::time_point deadline = Clock::time_point::max()) {
  line.clear();
  char c;
  for (;;) {
    if (deadline != Clock::time_point::max()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      pollfd ready{fd, POLLIN, 0};
      const int polled = left.count() > 0 ? poll(&ready, 1, static_cast<int>(left.count())) : 0;
      if (polled < 0 && errno == EINTR) continue;
      if (polled < 0) throw std::runtime_error(std::string("poll failed: ") + std::strerror(errno));
      if (polled == 0) return ReadResult::TimedOut;
    }
    ssize_t count = read(fd, &c, 1);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return line.empty() ? ReadResult::Ended : ReadResult::Line;
    if (c == '\n') return ReadResult::Line;
    line += c;
  }
}

} // namespace

int FreeLoopbackPort() {
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (probe < 0 || bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (probe >= 0) close(probe);
    throw std::runtime_error(std::string("no free loopback port: ") + std::strerror(errno));
  }
  close(probe);
  return ntohs(address.sin_port);
}

FtpServer::FtpServer(const std::filesystem::path& root, std::string user, std::string password)
    : user_(std::move(user)), password_(std::move(password)) {
  for (int attempt = 0; attempt < 5; ++attempt)
    if (Start(root)) return;
  throw std::runtime_error("the FTP server (pyftpdlib) did not start");
}

FtpServer::~FtpServer() {
  Stop();
}

bool FtpServer::Start(const std::filesystem::path& root) {
  // The port may be lost to another process before the server binds it; then the server exits
  // and the constructor tries the next one.
  port_ = FreeLoopbackPort();
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  const std::string port = std::to_string(port_), folder = root.string();
  std::vector<std::string> arguments = {"/usr/bin/python3",
                                        "-u",
                                        "-m",
                                        "pyftpdlib",
                                        "-i",
                                        host_,
                                        "-p",
                                        port,
                                        "-w",
                                        "-d",
                                        folder,
                                        "-u",
                                        user_,
                                        "-P",
                                        password_,
                                        "-D"};
  std::vector<char*> argv;
  for (auto& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    throw std::runtime_error(std::string("cannot start pyftpdlib: ") + std::strerror(spawned));
  }
  output_ = pipeEnds[0];

  // pyftpdlib announces ">>> starting FTP server on HOST:PORT" once it listens.
  const std::string ready = "starting FTP server on " + host_ + ":" + port;
  const Clock::time_point deadline = Clock::now() + kWaitLimit;
  std::string line;
  ReadResult result;
  try {
    while ((result = ReadLine(output_, line, deadline)) == ReadResult::Line) {
      if (line.find(ready) != std::string::npos) {
        drainer_ = std::thread([this] { ReadLog(); });
        return true;
      }
    }
  } catch (...) {
    Stop(); // no destructor runs for a server that did not start
    throw;
  }
  Stop();
  if (result == ReadResult::TimedOut)
    throw std::runtime_error("the FTP server (pyftpdlib) did not listen within a minute");
  return false; // it exited before listening: most likely the port was taken meanwhile
}

void FtpServer::ReadLog() {
  std::string line;
  while (ReadLine(output_, line) == ReadResult::Line) {
    std::lock_guard lock(logMutex_);
    log_.push_back(line);
    logGrew_.notify_all();
  }
  std::lock_guard lock(logMutex_);
  logEnded_ = true;
  logGrew_.notify_all();
}

bool FtpServer::WaitForLog(const std::string& text) {
  const Clock::time_point deadline = Clock::now() + kWaitLimit;
  std::unique_lock lock(logMutex_);
  for (std::size_t seen = 0;; ++seen) {
    if (!logGrew_.wait_until(lock, deadline, [&] { return seen < log_.size() || logEnded_; }))
      return false;
    if (seen == log_.size()) return false; // the log ended
    if (log_[seen].find(text) != std::string::npos) return true;
  }
}

std::vector<std::string> FtpServer::Log() {
  std::lock_guard lock(logMutex_);
  return log_;
}

void FtpServer::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (drainer_.joinable()) drainer_.join();
  if (output_ >= 0) close(output_);
  output_ = -1;
}

} // namespace orvane::test
