#include "support/FormStartUp.h"

#include "app/HostParameters.h"

#include <vector>

namespace orvane::test {

HostSettings ServerSettings(const ReferenceServer& server, HostOptions options) {
  const HostOptions serverValues = {{"http-root", server.HttpRoot()},
                                    {"id", "1"},
                                    {"concession", "07"},
                                    {"site", "AUBENAS"},
                                    {"photo-web-root", server.PhotoWebRoot()},
                                    {"ftp-host", "127.0.0.1"},
                                    {"ftp-port", "2121"},
                                    {"ftp-user", "fotovault"},
                                    {"ftp-password", "secret"}};
  options.insert(serverValues.begin(), serverValues.end());
  std::vector<std::string> arguments;
  for (const auto& [name, value] : options)
    arguments.push_back("--" + name + "=" + value);
  // A configuration folder that does not exist: no settings file is read.
  return HostSettings::Read(arguments, {{"XDG_CONFIG_HOME", ORVANE_BINARY_DIR "/no-config"}});
}

void StartUp(TAxOrvane& form, const HostSettings& settings) {
  AssignHostParameters(form, settings);
  form.Timer1()->Tick();
}

void StartUp(TAxOrvane& form, const ReferenceServer& server, const std::string& id) {
  StartUp(form, ServerSettings(server, {{"id", id}}));
}

} // namespace orvane::test
