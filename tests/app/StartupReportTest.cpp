// The start-up report of the program, on the window that main builds: run against the demo
// server it writes the three instants and ends the event loop with status 0; a start-up that
// ends with a server error writes nothing and ends it with status 1.
#include "support/qt/WindowTest.h"

#include "app/HostParameters.h"
#include "app/StartupReport.h"
#include "support/FileBytes.h"
#include "support/FormStartUp.h"
#include "support/ScopedEnvironment.h"

#include <QTimer>
#include <filesystem>
#include <regex>

namespace orvane {
namespace {

constexpr const char* UnreachableRoot = "http://127.0.0.1:1/orvane/";

// Ends a start-up that never reports, so that the test fails instead of hanging.
constexpr int NoReport = 99;

class StartupReportTest : public test::WindowTest {
protected:
  void SetUp() override { variables.Set("ORVANE_BENCH_STARTUP", reportFile.string()); }

  // Starts the form up through the program's window and report against httpRoot; the event
  // loop's exit status.
  int RunStartUp(const std::string& httpRoot) {
    InstallStartupReport(*form);
    AssignHostParameters(*form, test::ServerSettings(server, {{"http-root", httpRoot}}));
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(NoReport); });
    deadline.start(30000);
    return QApplication::exec();
  }

  const std::filesystem::path reportFile = environment.Temp() / "startup.txt";
  test::ScopedEnvironment variables;
};

TEST_F(StartupReportTest, WritesTheInstantsOfTheStartUpAndQuits) {
  ASSERT_EQ(RunStartUp(server.HttpRoot()), 0);
  EXPECT_FALSE(form->PanelSplash()->Visible());

  const std::string report = test::ReadFileBytes(reportFile);
  std::smatch instants;
  ASSERT_TRUE(std::regex_match(report, instants,
                               std::regex(R"(tick_ns=(\d+) shown_ns=(\d+) painted_ns=(\d+)\n)")))
      << report;
  EXPECT_LE(std::stoll(instants[1]), std::stoll(instants[2]));
  EXPECT_LE(std::stoll(instants[2]), std::stoll(instants[3]));
}

TEST_F(StartupReportTest, AStartUpWithoutTheRecordReportsNothing) {
  EXPECT_EQ(RunStartUp(UnreachableRoot), 1);
  EXPECT_NE(form->LbDebugInfo0()->Caption(), "");
  EXPECT_FALSE(std::filesystem::exists(reportFile));
}

} // namespace
} // namespace orvane
