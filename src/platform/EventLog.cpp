#include "platform/EventLog.h"

#include "platform/DateTime.h"
#include "platform/Folders.h"
#include "text/Cp1252.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>

namespace orvane {
namespace {

[[noreturn]] void ThrowLogError(const std::string& what, const std::string& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + PathForDisplay(path));
}

// A fresh Windows folder has no TEMP folder yet; the log creates it rather than fail.
std::string LogFolder() {
  std::string folder = JoinPath(WindowsFolder(), "TEMP");
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    ThrowLogError("cannot create the event log folder", folder);
  return folder;
}

void WriteFile(const std::string& path, const char* mode, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (!file) ThrowLogError("cannot open the event log", path);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const int writeError = errno;
  if (std::fclose(file) != 0 || !written) {
    if (!written) errno = writeError;
    ThrowLogError("cannot write the event log", path);
  }
}

} // namespace

void WriteLog(std::string_view message) {
  const std::string path = JoinPath(LogFolder(), "TAXOrvane.log");
  // The log records only while its file exists: a missing file is created empty first.
  if (message.empty() || !std::filesystem::exists(path)) {
    WriteFile(path, "wb", "");
    return;
  }
  WriteFile(path, "ab", FormatDateTime("ddddd tt", Now()) + " - " + std::string(message) + "\r\n");
}

} // namespace orvane
