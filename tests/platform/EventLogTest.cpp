#include "platform/EventLog.h"

#include "platform/DateTime.h"
#include "platform/RegionalSettings.h"
#include "support/EventLogFile.h"
#include "support/FileBytes.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedRegionalSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A Windows folder of the test's own, fixed regional formats and a clock that stands still.
class EventLog : public ::testing::Test {
protected:
  EventLog() {
    UseWindowsFolder(windows_.path());
    SetClock([] { return EncodeDate(2026, 12, 24) + EncodeTime(9, 5, 3); });
  }

  ~EventLog() override { SetClock({}); }

  void UseWindowsFolder(const fs::path& folder) { environment_.Set("Windir", folder); }

  fs::path LogFile() const { return test::EventLogFile(windows_.path()); }

  std::string LogText() const { return test::ReadFileBytes(LogFile()); }

  test::TempDir windows_;

private:
  test::ScopedRegionalSettings scopedRegional_{RegionalSettings{}};
  test::ScopedEnvironment environment_;
};

TEST_F(EventLog, FirstCallCreatesTheFolderAndAnEmptyLogThenEntriesAppend) {
  ASSERT_FALSE(fs::exists(windows_ / "TEMP"));
  WriteLog("on TimerOK : ");
  ASSERT_TRUE(fs::exists(LogFile()));
  EXPECT_EQ(LogText(), "");

  WriteLog("UpdateParams");
  WriteLog("UpdateView");
  EXPECT_EQ(LogText(), "24/12/2026 09:05:03 - UpdateParams\r\n"
                       "24/12/2026 09:05:03 - UpdateView\r\n");
}

TEST_F(EventLog, EmptyMessageEmptiesTheLog) {
  WriteLog("");
  WriteLog("one");
  ASSERT_NE(LogText(), "");
  WriteLog("");
  EXPECT_TRUE(fs::exists(LogFile()));
  EXPECT_EQ(LogText(), "");
}

TEST_F(EventLog, MessageIsWrittenUnchanged) {
  WriteLog("");
  WriteLog("line 1\r\nline 2\nd\xE9j\xE0 vu");
  EXPECT_EQ(LogText(), "24/12/2026 09:05:03 - line 1\r\nline 2\nd\xE9j\xE0 vu\r\n");
}

TEST_F(EventLog, EntryFollowsTheRegionalFormats) {
  RegionalSettings regional;
  regional.ShortDateFormat = "yyyy-mm-dd";
  regional.LongTimeFormat = "hh.nn";
  SetRegionalSettings(regional);
  WriteLog("");
  WriteLog("x");
  EXPECT_EQ(LogText(), "2026-12-24 09.05 - x\r\n");
}

TEST_F(EventLog, LogsInAWindowsFolderNamedBeyondWindows1252) {
  fs::create_directory(windows_ / "Ξ");
  UseWindowsFolder(windows_ / "Ξ");
  WriteLog("");
  WriteLog("x");
  EXPECT_EQ(test::ReadFileBytes(test::EventLogFile(windows_ / "Ξ")), "24/12/2026 09:05:03 - x\r\n");
}

TEST_F(EventLog, RaisesTheFileErrorWhenTheLogCannotBeWritten) {
  struct Case {
    const char* what;
    fs::path windowsFolder;
    std::function<void()> prepare;
  };
  const fs::path missing = windows_ / "missing";
  const Case cases[] = {
      {"Windows folder missing", missing, [] {}},
      {"TEMP is a file", windows_.path(),
       [this] { std::ofstream(windows_ / "TEMP") << "not a folder"; }},
      {"log is a folder", windows_.path(),
       [this] {
         fs::remove(windows_ / "TEMP");
         fs::create_directories(LogFile());
       }},
  };
  for (const auto& c : cases) {
    c.prepare();
    UseWindowsFolder(c.windowsFolder);
    for (const char* message : {"", "entry"}) {
      try {
        WriteLog(message);
        ADD_FAILURE() << c.what << ": no error for \"" << message << '"';
      } catch (const std::system_error& error) {
        EXPECT_NE(std::string(error.what()).find(c.windowsFolder.string()), std::string::npos)
            << c.what << ": " << error.what();
      }
    }
  }
}

} // namespace
} // namespace orvane
