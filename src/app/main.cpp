// orvane: the stock record editor. It plays the host of the form AxOrvane: reads the host
// values (command line, environment, settings file), creates the form and its window, hands
// the form its host parameters and runs the event loop until the window closes.
#include "app/DisplayCheck.h"
#include "app/FormWindow.h"
#include "app/HostParameters.h"
#include "app/HostSettings.h"
#include "app/StartupReport.h"
#include "form/TAxOrvane.h"
#include "platform/RegionalSettings.h"
#include "qt/QtApplication.h"
#include "qt/QtDesktop.h"
#include "text/Cp1252.h"

#include <QApplication>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using namespace orvane;

namespace {

int RunEditor(const HostSettings& settings) {
  InstallApplicationHooks();
  QtDesktop desktop;
  InstallDesktop(&desktop);
  TAxOrvane form(Utf8ToCp1252(settings.Value("component-file")),
                 Utf8ToCp1252(settings.Value("expected-version")));
  const auto view = ShowFormWindow(form);
  InstallStartupReport(form);
  AssignHostParameters(form, settings);
  const int status = QApplication::exec();
  InstallDesktop(nullptr);
  return status;
}

} // namespace

int main(int argc, char** argv) {
  // Answered before Qt starts, so that it works without a display too.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      std::cout << HostSettings::Usage();
      return 0;
    }
  }
  const std::map<std::string, std::string> environment = ProcessEnvironment();
  if (!DisplayChosen(std::vector<std::string>(argv + 1, argv + argc), environment)) {
    std::cerr << "orvane: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): run it as "
                 "xvfb-run -a orvane, or choose a Qt platform with -platform\n";
    return 2;
  }
  // Qt takes its own options (-platform, -display ...) out of the command line first.
  QApplication application(argc, argv);
  HostSettings settings;
  try {
    settings = HostSettings::Read(std::vector<std::string>(argv + 1, argv + argc), environment);
    // Values read later are checked now, so that a mistake is told before the window opens.
    settings.PortValue("ftp-port");
    settings.PercentValue("vat-rate");
    settings.FlagValue("debug");
    settings.CountValue("max-reply-mb", kMaxReplyMegabytes);
    settings.CountValue("request-timeout", kMaxRequestSeconds);
    SetRegionalSettings(settings.RegionalValues(Regional()));
  } catch (const std::exception& error) {
    std::cerr << "orvane: " << error.what() << "\n";
    return 2;
  }
  try {
    return RunEditor(settings);
  } catch (...) {
    // Shown in a message box as well: the editor is usually started from the desktop.
    std::cerr << "orvane: " << Cp1252ToUtf8(ExceptionMessage(std::current_exception())) << "\n";
    Application().HandleException(std::current_exception());
    return 1;
  }
}
