#include "platform/FileReplace.h"

#include "text/Cp1252.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace orvane {

void ReplaceFileContents(const std::string& path, std::string_view contents,
                         std::string_view what) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  auto fail = [&](const char* doing, int error) {
    throw std::runtime_error(std::string(doing) + " " + std::string(what) + " " +
                             PathForDisplay(path) + ": " + std::strerror(error));
  };
  if (fd < 0) fail("Cannot write", errno);
  auto failAndRemove = [&](const char* doing) {
    const int error = errno;
    unlink(temporary.c_str());
    fail(doing, error);
  };
  std::size_t written = 0;
  while (written < contents.size()) {
    const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      failAndRemove("Cannot write");
    }
    written += static_cast<std::size_t>(n);
  }
  if (close(fd) != 0) failAndRemove("Cannot write");
  if (std::rename(temporary.c_str(), path.c_str()) != 0) failAndRemove("Cannot replace");
}

} // namespace orvane
