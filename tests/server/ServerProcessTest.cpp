// The server as a process: its start-up lines, its command line and a clean stop on a signal.
#include "ScriptClient.h"
#include "support/ProgramRun.h"
#include "support/ReferenceServer.h"

#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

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
      DatabaseFile db(server);
      EXPECT_THAT(db.IntegrityFaults(), IsEmpty());
    }
  }
}

struct CommandLineCase {
  std::vector<std::string> Arguments;
  int ExitCode;
  std::string FirstLine; // of the output on success; otherwise the one line of the errors
};

TEST(ServerProcessTest, AnswersHelpAndRefusesABadCommandLineInOneLine) {
  const CommandLineCase cases[] = {
      {{"--help"}, 0, "Usage: orvane-server [OPTION...]"},
      {{"-h", "--bogus"}, 0, "Usage: orvane-server [OPTION...]"},
      {{"--bogus"}, 2, "orvane-server: unknown option --bogus (see --help)"},
      {{"--bogus", "1"}, 2, "orvane-server: unknown option --bogus (see --help)"},
      {{"--db"}, 2, "orvane-server: option --db needs a value"},
      {{"--pg"}, 2, "orvane-server: option --pg needs a value"},
      {{"--pg", "dbname=orvane", "--pg-client-role", ""},
       2,
       "orvane-server: --pg-client-role: empty name"},
      {{"--port", "abc"}, 2, "orvane-server: --port: not a number from 0 to 65535: abc"},
      {{"--port", "70000"}, 2, "orvane-server: --port: not a number from 0 to 65535: 70000"},
      {{"--vat-rate", "100"},
       2,
       "orvane-server: --vat-rate: not a percentage from 0 to below 100: 100"},
      {{"--vat-rate", "19.6%"},
       2,
       "orvane-server: --vat-rate: not a percentage from 0 to below 100: 19.6%"},
      {{"--journal", "--since", "2026-02-30"},
       2,
       "orvane-server: --since: not a date yyyy-mm-dd: 2026-02-30"},
      {{"--journal", "--since", "24/12/2026"},
       2,
       "orvane-server: --since: not a date yyyy-mm-dd: 24/12/2026"},
      {{"--journal", "--since", "2026-1-05"},
       2,
       "orvane-server: --since: not a date yyyy-mm-dd: 2026-1-05"},
      {{"--journal", "--vehicle", "12a"},
       2,
       "orvane-server: --vehicle: not a vehicle number (idVO): 12a"},
      {{"--vehicle", "1234"}, 2, "orvane-server: --vehicle goes with --journal"},
  };
  for (const CommandLineCase& c : cases) {
    const ProgramRun run = RunProgram(ORVANE_SERVER_PATH, c.Arguments);
    ExpectAnswer(run, c.Arguments, c.ExitCode, c.FirstLine);
  }
}

} // namespace
} // namespace orvane::test
