#include "platform/Desktop.h"
#include "platform/XdgDesktop.h"

#include "support/RecordingDesktop.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A fake xdg-open on a PATH of the test's own: it writes the number of its arguments and each
// argument on a line of its own into a pipe that the test reads.
class XdgDesktopTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directory(dir / "bin");
    const fs::path script = dir / "bin" / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$XDG_OPEN_PIPE\"\n";
    fs::permissions(script, fs::perms::owner_all);
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    // Opened for reading and writing, the pipe never blocks the open and stays open while the
    // fake writes and closes its end.
    pipe = open((dir / "pipe").c_str(), O_RDWR);
    ASSERT_GE(pipe, 0);
    environment.Set("PATH", (dir / "bin").string() + ":/usr/bin:/bin");
    environment.Set("XDG_OPEN_PIPE", (dir / "pipe").string());
  }
  void TearDown() override { close(pipe); }

  // The lines that the fake wrote: waits for them, a minute at most.
  std::vector<std::string> ReceivedArguments() {
    std::string received;
    auto lines = [&] { return std::count(received.begin(), received.end(), '\n'); };
    while (lines() == 0 || lines() < 1 + std::stol(received.substr(0, received.find('\n')))) {
      pollfd ready{pipe, POLLIN, 0};
      if (poll(&ready, 1, 60000) != 1) break;
      char buffer[4096];
      const ssize_t n = read(pipe, buffer, sizeof buffer);
      if (n <= 0) break;
      received.append(buffer, static_cast<std::size_t>(n));
    }
    std::vector<std::string> result;
    for (std::size_t start = 0, end; (end = received.find('\n', start)) != std::string::npos;
         start = end + 1)
      result.push_back(received.substr(start, end - start));
    return result;
  }

  test::TempDir dir;
  test::ScopedEnvironment environment;
  int pipe = -1;
  XdgDesktop desktop;
};

TEST_F(XdgDesktopTest, TheUrlReachesXdgOpenAsOneArgument) {
  const std::string url = "http://server/ReportPDF?rptSelect=idVO=5&rptName=VO - Fiche "
                          "Commerciale;echo $(touch pwned) `id`";
  ASSERT_TRUE(desktop.OpenUrl(url));
  EXPECT_EQ(ReceivedArguments(), (std::vector<std::string>{"1", url}));
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(XdgDesktopTest, TheUrlIsHandedOverInUtf8) {
  ASSERT_TRUE(desktop.OpenUrl("http://server/Fiche%20\xE9t\xE9"));
  EXPECT_EQ(ReceivedArguments(),
            (std::vector<std::string>{"1", "http://server/Fiche%20\xC3\xA9t\xC3\xA9"}));
}

TEST_F(XdgDesktopTest, WithoutXdgOpenTheUrlCannotBeOpened) {
  environment.Set("PATH", (dir / "nothing-here").string());
  EXPECT_FALSE(desktop.OpenUrl("http://server/"));
}

TEST_F(XdgDesktopTest, HasNoFolderDialog) {
  EXPECT_EQ(desktop.ChooseFolder("S\xE9lection du r\xE9pertoire des Clich\xE9s", "/tmp", false),
            std::nullopt);
  desktop.Beep();
}

TEST(DesktopTest, AnInstalledDesktopServesUntilItIsRemoved) {
  EXPECT_NE(dynamic_cast<XdgDesktop*>(&CurrentDesktop()), nullptr);
  {
    test::RecordingDesktop recorder;
    CurrentDesktop().OpenUrl("http://server/");
    CurrentDesktop().Beep();
    EXPECT_EQ(CurrentDesktop().ChooseFolder("", "/photos", false), "/photos");
    EXPECT_EQ(recorder.urls, std::vector<std::string>{"http://server/"});
    EXPECT_EQ(recorder.beeps, 1);
  }
  EXPECT_NE(dynamic_cast<XdgDesktop*>(&CurrentDesktop()), nullptr);
}

} // namespace
} // namespace orvane
