#include "platform/DirectoryListing.h"

#include "platform/Folders.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace orvane {

namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Just past the character of name at n: names are UTF-8, where a character can take up to
// four bytes.
std::size_t NextCharacter(std::string_view name, std::size_t n) {
  do
    ++n;
  while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80);
  return n;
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
    } else if (p < pattern.size() && pattern[p] == '?') {
      n = NextCharacter(name, n);
      ++p;
    } else if (p < pattern.size() && Lower(pattern[p]) == Lower(name[n])) {
      ++n;
      ++p;
    } else if (starPattern != std::string_view::npos) {
      p = starPattern + 1;
      n = starName = NextCharacter(name, starName);
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

std::vector<DirectoryEntry> ListFiles(std::string_view folder, std::string_view pattern) {
  const std::string folderPath = folder.empty() ? "/" : std::string(folder);
  std::vector<DirectoryEntry> entries;
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(folderPath.c_str()), closedir);
  if (!directory) return entries;
  while (const dirent* entry = readdir(directory.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == ".." || !MatchesPattern(name, pattern)) continue;
    const std::string path = JoinPath(folderPath, name);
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
