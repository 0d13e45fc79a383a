#include "support/ProgramRun.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace orvane::test {
namespace {

constexpr int kRunLimitMs = 60000; // a sanitizer build on a loaded machine starts slowly

std::vector<std::string>
ChangedEnvironment(const std::map<std::string, std::optional<std::string>>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    std::string_view text(*entry);
    if (!changes.contains(std::string(text.substr(0, text.find('='))))) entries.emplace_back(text);
  }
  for (const auto& [name, value] : changes)
    if (value) entries.push_back(name + "=" + *value);
  return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts)
    pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Waits for the program to end and gives its wait status. One still running after a minute is
// killed, so that it fails the test instead of hanging it.
int AwaitEnd(const std::string& program, pid_t pid) {
  const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  int polled = -1;
  if (pidFd >= 0) {
    pollfd end{pidFd, POLLIN, 0};
    do
      polled = poll(&end, 1, kRunLimitMs);
    while (polled < 0 && errno == EINTR);
  }
  const std::string failure = polled < 0 ? std::string(pidFd < 0 ? "pidfd_open" : "poll") +
                                               " failed: " + std::strerror(errno)
                                         : program + " did not end within a minute";
  if (pidFd >= 0) close(pidFd);
  if (polled != 1) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR)
      throw std::runtime_error("waitpid failed: " + std::string(std::strerror(errno)));
  if (polled != 1) throw std::runtime_error(failure);
  return status;
}

} // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::map<std::string, std::optional<std::string>>& environment) {
  // The output goes to files, so that neither stream can fill up while the other is read.
  TempDir dir;
  const std::string outputFile = (dir / "stdout").string(), errorFile = (dir / "stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp = ChangedEnvironment(environment);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, Pointers(argv).data(),
                                  Pointers(envp).data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
  const int status = AwaitEnd(program, pid);
  ProgramRun run;
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.Output = ReadFileBytes(outputFile);
  run.Errors = ReadFileBytes(errorFile);
  return run;
}

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

void ExpectAnswer(const ProgramRun& run, const std::vector<std::string>& arguments, int exitCode,
                  const std::string& firstLine) {
  const std::string shown = testing::PrintToString(arguments);
  EXPECT_EQ(run.ExitCode, exitCode) << shown;
  if (exitCode == 0)
    EXPECT_EQ(FirstLine(run.Output), firstLine) << shown;
  else
    EXPECT_EQ(run.Errors, firstLine + "\n") << shown;
}

} // namespace orvane::test
