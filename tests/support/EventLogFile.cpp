#include "support/EventLogFile.h"

#include <fstream>

namespace orvane::test {

std::filesystem::path EventLogFile(const std::filesystem::path& windowsFolder) {
  return windowsFolder / "TEMP" / "TAXOrvane.log";
}

std::vector<std::string> EventLogMessages(const std::filesystem::path& windowsFolder) {
  std::ifstream log(EventLogFile(windowsFolder), std::ios::binary);
  std::vector<std::string> messages;
  for (std::string line; std::getline(log, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto separator = line.find(" - ");
    messages.push_back(separator == std::string::npos ? line : line.substr(separator + 3));
  }
  return messages;
}

} // namespace orvane::test
