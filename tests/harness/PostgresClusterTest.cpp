// The throwaway PostgreSQL clusters of the tests: reachable only through their socket, with the
// server's roles, a database per test that goes with it, and nothing left behind when their
// holder ends, however it ends.
#include "support/PostgresCluster.h"
#include "support/PostgresConnection.h"
#include "support/ProgramRun.h"
#include "support/StartLines.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace orvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string kScript = ORVANE_SOURCE_DIR "/scripts/postgres-cluster";

std::string Superuser(const std::string& socketFolder) {
  return "host=" + socketFolder + " dbname=postgres user=postgres";
}

// In a child process that adopts the orphans of its descendants: runs `command` with bash,
// waits for every process it left, and gives the first line that the command wrote into
// `file`.
std::string AfterEveryProcessOf(const std::string& command, const std::string& file) {
  int result[2];
  if (pipe(result) != 0) throw std::runtime_error("pipe failed");
  pid_t child = fork();
  if (child == 0) {
    close(result[0]);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    ProgramRun run = RunProgram("/bin/bash", {"-c", command});
    int status = 0;
    while (waitpid(-1, &status, 0) > 0 || errno == EINTR) {
    }
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    if (run.ExitCode != 0) line = "failed: " + run.Errors;
    (void)!write(result[1], line.data(), line.size());
    _exit(0);
  }
  close(result[1]);
  std::string line;
  char buffer[256];
  for (ssize_t got; (got = read(result[0], buffer, sizeof buffer)) != 0;)
    if (got > 0) line.append(buffer, got);
  close(result[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return line;
}

TEST(PostgresClusterTest, TakesOnlySocketConnectionsAndHoldsTheServersRoles) {
  PostgresCluster& cluster = PostgresCluster::Get();
  struct stat folder {};
  ASSERT_EQ(stat(cluster.SocketFolder().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  PostgresConnection admin(cluster.Conninfo("postgres"));
  EXPECT_THAT(admin.Table("SHOW listen_addresses"), ElementsAre(ElementsAre("")));
  EXPECT_THAT(
      admin.Table("SELECT rolname, rolcanlogin, rolsuper FROM pg_roles WHERE rolname "
                  "LIKE 'orvane%' ORDER BY 1"),
      ElementsAre(ElementsAre("orvane_client", "t", "f"), ElementsAre("orvane_server", "t", "f")));
}

TEST(PostgresClusterTest, ATestDatabaseBelongsToTheServersRoleAndGoesWithItsObject) {
  PostgresConnection admin(PostgresCluster::Get().Conninfo("postgres"));
  std::string name;
  {
    PostgresDatabase database;
    name = database.Name();
    PostgresDatabase other;
    EXPECT_NE(other.Name(), name);
    PostgresConnection owner(database.Conninfo());
    EXPECT_THAT(owner.Table("SELECT current_user, pg_get_userbyid(datdba) FROM pg_database "
                            "WHERE datname = current_database()"),
                ElementsAre(ElementsAre("orvane_server", "orvane_server")));
    owner.Execute("CREATE SCHEMA orvane; CREATE TABLE orvane.t (x integer)");
    EXPECT_THAT(database.Url(), "postgresql://orvane_server@/" + name +
                                    "?host=" + PostgresCluster::Get().SocketFolder());
  } // dropped, although the connection above was still open when the first went
  EXPECT_THAT(admin.Table("SELECT datname FROM pg_database WHERE datname LIKE 'orvane_test%'"),
              IsEmpty());
}

TEST(PostgresClusterTest, GoesWhenTheProcessHoldingItDies) {
  // A stand-in for a test process: it holds the cluster's standard input and is killed.
  int input[2], output[2];
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
  posix_spawn_file_actions_t holderActions, scriptActions;
  posix_spawn_file_actions_init(&holderActions);
  posix_spawn_file_actions_adddup2(&holderActions, input[1], 3);
  char* holderArgv[] = {const_cast<char*>("/bin/sleep"), const_cast<char*>("1000000"), nullptr};
  pid_t holder = -1, script = -1;
  ASSERT_EQ(posix_spawn(&holder, "/bin/sleep", &holderActions, nullptr, holderArgv, environ), 0);
  posix_spawn_file_actions_init(&scriptActions);
  posix_spawn_file_actions_adddup2(&scriptActions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&scriptActions, output[1], STDOUT_FILENO);
  char* scriptArgv[] = {const_cast<char*>(kScript.c_str()), const_cast<char*>("run"), nullptr};
  ASSERT_EQ(posix_spawn(&script, kScript.c_str(), &scriptActions, nullptr, scriptArgv, environ), 0);
  posix_spawn_file_actions_destroy(&holderActions);
  posix_spawn_file_actions_destroy(&scriptActions);
  for (int fd : {input[0], input[1], output[1]})
    close(fd);
  std::string socketFolder = ReadStartLines(output[0], {"PostgresSocket: "}, kScript).at(0);
  close(output[0]);
  EXPECT_THAT(PostgresConnection(Superuser(socketFolder)).Table("SELECT 1"),
              ElementsAre(ElementsAre("1")));

  kill(holder, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(holder, &status, 0), holder);
  ASSERT_EQ(waitpid(script, &status, 0), script);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_FALSE(std::filesystem::exists(socketFolder));
  EXPECT_THROW(PostgresConnection(Superuser(socketFolder)), std::runtime_error);
}

std::string FirstLineOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

TEST(PostgresClusterTest, TheClusterOfARunLastsUntilItsStopOrTheEndOfItsParent) {
  TempDir dir;
  const std::string pointer = (dir / "cluster").string();
  // Stopped by "stop".
  ProgramRun started = RunProgram(kScript, {"start", pointer});
  ASSERT_EQ(started.ExitCode, 0) << started.Errors;
  std::string socketFolder = FirstLineOf(pointer);
  EXPECT_THAT(PostgresConnection(Superuser(socketFolder)).Table("SELECT 1"),
              ElementsAre(ElementsAre("1")));
  ProgramRun stopped = RunProgram(kScript, {"stop", pointer});
  ASSERT_EQ(stopped.ExitCode, 0) << stopped.Errors;
  EXPECT_FALSE(std::filesystem::exists(socketFolder));
  EXPECT_FALSE(std::filesystem::exists(pointer));

  // Ended with its parent, a shell that ends after starting it: once every process that the
  // start left has ended, the cluster is gone.
  socketFolder = AfterEveryProcessOf(kScript + " start " + pointer + "; true", pointer);
  EXPECT_THAT(socketFolder, HasSubstr("/orvane-pg-"));
  EXPECT_FALSE(std::filesystem::exists(socketFolder));
}

} // namespace
} // namespace orvane::test
