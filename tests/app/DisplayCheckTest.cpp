#include "app/DisplayCheck.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(DisplayCheck, ADisplayOrAChosenPlatformLetsQtStart) {
  const struct {
    std::vector<std::string> Arguments;
    std::map<std::string, std::string> Environment;
    bool Chosen;
  } cases[] = {
      {{}, {}, false},
      {{"--id", "7"}, {{"HOME", "/home/u"}}, false},
      {{}, {{"DISPLAY", ":0"}}, true},
      {{}, {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{}, {{"QT_QPA_PLATFORM", "offscreen"}}, true},
      // Set but empty names no display.
      {{}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, false},
      {{"-platform", "offscreen"}, {}, true},
      {{"--id", "7", "--platform", "offscreen"}, {}, true},
      {{"-display", ":1"}, {}, true},
      // Qt takes no value from "-platform=..." and none after a last "-platform".
      {{"-platform=offscreen"}, {}, false},
      {{"--id", "7", "-platform"}, {}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayChosen(c.Arguments, c.Environment), c.Chosen)
        << testing::PrintToString(c.Arguments) << testing::PrintToString(c.Environment);
}

} // namespace
} // namespace orvane
