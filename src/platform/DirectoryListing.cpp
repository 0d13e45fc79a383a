#include "platform/DirectoryListing.h"

#include "platform/Folders.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace orvane {

namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Greedy matching that goes back to the last "*" on a mismatch.
  std::size_t n = 0, p = 0;
  std::size_t starPattern = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    // A "*" of the pattern is a wildcard also where the name holds a "*".
    if (p < pattern.size() && pattern[p] == '*') {
      starPattern = p++;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++n;
      ++p;
    } else if (starPattern != std::string_view::npos) {
      p = starPattern + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

std::vector<DirectoryEntry> ListFiles(std::string_view folder, std::string_view pattern) {
  const std::string systemFolder = Cp1252ToUtf8(folder.empty() ? "/" : folder);
  std::vector<DirectoryEntry> entries;
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(systemFolder.c_str()), closedir);
  if (!directory) return entries;
  while (const dirent* entry = readdir(directory.get())) {
    const std::string systemName = entry->d_name;
    if (systemName == "." || systemName == "..") continue;
    std::string name = Utf8ToCp1252(systemName);
    if (!MatchesPattern(name, pattern)) continue;
    const std::string path = JoinPath(systemFolder, systemName);
    struct stat status {};
    // A link counts as what it points to; a dangling one as the link itself.
    if (stat(path.c_str(), &status) != 0 && lstat(path.c_str(), &status) != 0) continue;
    if (S_ISDIR(status.st_mode)) continue;
    entries.push_back({std::move(name), FromUnixTime(static_cast<double>(status.st_mtim.tv_sec) +
                                                     status.st_mtim.tv_nsec / 1e9)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.Name < b.Name; });
  return entries;
}

} // namespace orvane
