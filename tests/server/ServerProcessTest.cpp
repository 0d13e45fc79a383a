// The server as a process: its start-up lines, its command line and a clean stop on a signal.
#include "ScriptClient.h"
#include "support/ReferenceServer.h"

#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>

namespace orvane::test {
namespace {

using testing::IsEmpty;
using testing::MatchesRegex;

TEST(ServerProcessTest, PrintsItsLoopbackAddresses) {
  ReferenceServer server;
  EXPECT_THAT(server.HttpRoot(), MatchesRegex("http://127\\.0\\.0\\.1:[0-9]+/orvane/"));
  std::string port = server.HttpRoot().substr(17, server.HttpRoot().size() - 25);
  EXPECT_EQ(server.PhotoWebRoot(), "http://127.0.0.1:" + port + "/voimages/");
}

TEST(ServerProcessTest, StopsCleanlyOnSigtermAndSigint) {
  for (int signal : {SIGTERM, SIGINT}) {
    for (bool served : {true, false}) { // without a request, the signal comes at once
      ReferenceServer server;
      if (served) {
        ScriptReply reply =
            EditorGet(server.HttpRoot() + "AxUpdate?XMLC_OutputFormat=XML&SQLExecute=Delete * from "
                                          "[tVO - Frevo] where idFrevo=1");
        EXPECT_THAT(LogItems(reply.Body), IsEmpty());
      }
      ASSERT_EQ(kill(server.Pid(), signal), 0);
      int status = server.Stop();
      EXPECT_TRUE(WIFEXITED(status)) << "signal " << signal;
      EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << signal;
      DatabaseFile db(server.DatabasePath());
      EXPECT_EQ(db.Rows("PRAGMA integrity_check").at(0), "ok");
    }
  }
}

TEST(ServerProcessTest, RefusesABadCommandLine) {
  for (const char* arguments :
       {"--port abc", "--port 70000", "--bogus", "--db", "--vat-rate 100", "--vat-rate 19.6%"}) {
    std::string command = std::string(ORVANE_SERVER_PATH) + " " + arguments + " 2>/dev/null";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << arguments;
    EXPECT_EQ(WEXITSTATUS(status), 2) << arguments;
  }
}

} // namespace
} // namespace orvane::test
