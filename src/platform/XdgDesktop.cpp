#include "platform/XdgDesktop.h"

#include "text/Cp1252.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace orvane {

bool XdgDesktop::OpenUrl(std::string_view url) {
  std::string program = "xdg-open";
  std::string argument = Cp1252ToUtf8(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // xdg-open may run as long as the browser it starts; collect its exit status on the side so
  // that it leaves no zombie and the window does not wait for it.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

void XdgDesktop::Beep() {}

std::optional<std::string> XdgDesktop::ChooseFolder(std::string_view, std::string_view, bool) {
  return std::nullopt;
}

} // namespace orvane
