// orvane: the stock record editor. It plays the host of the form AxOrvane: reads the host
// values (command line, environment, settings file), creates the form and its window, hands
// the form its host parameters and runs the event loop until the window closes.
#include "app/HostParameters.h"
#include "app/HostSettings.h"
#include "app/ThemeIcons.h"
#include "form/TAxOrvane.h"
#include "qt/EventHook.h"
#include "qt/FormView.h"
#include "qt/QtApplication.h"
#include "qt/QtDesktop.h"
#include "text/Cp1252.h"

#include <QApplication>
#include <QWidget>
#include <iostream>

using namespace orvane;

namespace {

int RunEditor(const HostSettings& settings) {
  InstallApplicationHooks();
  QtDesktop desktop;
  InstallDesktop(&desktop);
  TAxOrvane form(Utf8ToCp1252(settings.Value("component-file")),
                 Utf8ToCp1252(settings.Value("expected-version")));
  form.ShowThemeIcons(LoadThemeIcon);
  const auto view = CreateFormView(form);
  // Pending changes are saved before the window closes; the user decides when that fails.
  InstallCloseQuery(*view,
                    [&form](const CloseQuestion& ask) { return form.Saving.CloseQuery(ask); });
  QWidget* window = view->Widget();
  InstallEventHook(window, [&form](QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
      Application().Guard([&form] { form.ActiveFormActivate(); });
    return false;
  });
  window->show();
  AssignHostParameters(form, settings);
  const int status = QApplication::exec();
  InstallDesktop(nullptr);
  return status;
}

} // namespace

int main(int argc, char** argv) {
  // Qt takes its own options (-platform, -display ...) out of the command line first.
  QApplication application(argc, argv);
  HostSettings settings;
  try {
    settings =
        HostSettings::Read(std::vector<std::string>(argv + 1, argv + argc), ProcessEnvironment());
    settings.PortValue("ftp-port");
  } catch (const std::exception& error) {
    std::cerr << "orvane: " << error.what() << "\n";
    return 2;
  }
  if (settings.HelpWanted()) {
    std::cout << HostSettings::Usage();
    return 0;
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
