#pragma once
// A real FTP server (pyftpdlib) on a free loopback port for one test, serving a folder to one
// account with write access; stopped when the object goes away. Its debug log (every command
// it receives, "<- STOR name", and every reply, "-> 226 ...") can be awaited line by line.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace orvane::test {

// A loopback port on which nothing listens right now (bound and released at once).
int FreeLoopbackPort();

class FtpServer {
public:
  FtpServer(const std::filesystem::path& root, std::string user, std::string password);
  ~FtpServer();
  FtpServer(const FtpServer&) = delete;
  FtpServer& operator=(const FtpServer&) = delete;

  const std::string& host() const { return host_; }
  int port() const { return port_; }
  const std::string& user() const { return user_; }
  const std::string& password() const { return password_; }

  // Waits until a line of the server's log contains text; false when the server's output ended,
  // or a minute passed, without one.
  bool WaitForLog(const std::string& text);
  std::vector<std::string> Log();

private:
  bool Start(const std::filesystem::path& root);
  void ReadLog();
  void Stop();

  std::string host_ = "127.0.0.1";
  std::string user_, password_;
  int port_ = 0;
  pid_t pid_ = -1;
  int output_ = -1;     // the server's stderr, where it announces that it listens
  std::thread drainer_; // keeps reading the server's log so that it never blocks on the pipe
  std::mutex logMutex_;
  std::condition_variable logGrew_;
  std::vector<std::string> log_;
  bool logEnded_ = false;
};

} // namespace orvane::test
