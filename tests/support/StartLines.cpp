#include "support/StartLines.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace orvane::test {
namespace {

constexpr int kStartTimeoutMs = 60000; // a sanitizer build on a loaded machine starts slowly

} // namespace

std::vector<std::string> ReadStartLines(int fd, const std::vector<std::string>& prefixes,
                                        const std::string& program) {
  std::vector<std::string> values(prefixes.size());
  std::vector<bool> seen(prefixes.size());
  std::string pending;
  while (std::find(seen.begin(), seen.end(), false) != seen.end()) {
    pollfd ready{fd, POLLIN, 0};
    int polled = poll(&ready, 1, kStartTimeoutMs);
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) throw std::runtime_error(program + " did not print that it is ready");
    char buffer[512];
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw std::runtime_error(program + " ended before it was ready");
    pending.append(buffer, got);
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      for (std::size_t i = 0; i < prefixes.size(); ++i)
        if (line.rfind(prefixes[i], 0) == 0) {
          values[i] = line.substr(prefixes[i].size());
          seen[i] = true;
        }
    }
  }
  return values;
}

} // namespace orvane::test
