#pragma once
// The event log as the tests read it: the file below a Windows folder ($Windir) and its
// messages.
#include <filesystem>
#include <string>
#include <vector>

namespace orvane::test {

std::filesystem::path EventLogFile(const std::filesystem::path& windowsFolder);

// The log's lines, without their date and time.
std::vector<std::string> EventLogMessages(const std::filesystem::path& windowsFolder);

} // namespace orvane::test
