// The editor as a program: what it answers to --help, a bad command line and a missing display,
// before any window opens.
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

namespace orvane::test {
namespace {

constexpr const char* kNoDisplay =
    "orvane: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): run it as xvfb-run -a "
    "orvane, or choose a Qt platform with -platform";

struct CommandLineCase {
  std::vector<std::string> Arguments;
  bool Offscreen; // QT_QPA_PLATFORM=offscreen, else no platform chosen in the environment
  int ExitCode;
  std::string FirstLine; // of the output on success; otherwise the one line of the errors
};

TEST(EditorCommandLine, AnswersHelpAndRefusesWhatItCannotRunInOneLine) {
  // No settings file, a private runtime folder (Qt warns without one), never a real display.
  TempDir config, runtime;
  const CommandLineCase cases[] = {
      {{"--help"}, false, 0, "Usage: orvane [OPTION...]"},
      {{"--id", "7", "-h"}, false, 0, "Usage: orvane [OPTION...]"},
      {{}, false, 2, kNoDisplay},
      {{"--id", "7"}, false, 2, kNoDisplay},
      {{"--bogus"}, true, 2, "orvane: unknown option --bogus (see --help)"},
      {{"--bogus", "1"}, true, 2, "orvane: unknown option --bogus (see --help)"},
      {{"--id"}, true, 2, "orvane: option --id needs a value"},
      {{"12"}, true, 2, "orvane: argument 1 is no option: options begin with \"--\" (see --help)"},
      {{"--ftp-port", "0"}, true, 2, "orvane: ftp-port '0' is not a port number"},
      // Qt's own option chooses the platform and is taken out before the editor's are read.
      {{"-platform", "offscreen", "--bogus"},
       false,
       2,
       "orvane: unknown option --bogus (see --help)"},
  };
  for (const CommandLineCase& c : cases) {
    const ProgramRun run = RunProgram(
        ORVANE_EDITOR_PATH, c.Arguments,
        {{"DISPLAY", std::nullopt},
         {"WAYLAND_DISPLAY", std::nullopt},
         {"QT_QPA_PLATFORM", c.Offscreen ? std::optional<std::string>("offscreen") : std::nullopt},
         {"XDG_CONFIG_HOME", config.path().string()},
         {"XDG_RUNTIME_DIR", runtime.path().string()}});
    ExpectAnswer(run, c.Arguments, c.ExitCode, c.FirstLine);
  }
}

} // namespace
} // namespace orvane::test
