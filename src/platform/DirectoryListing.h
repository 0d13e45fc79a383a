#pragma once
// Listing the files of a folder, as the local photo browser needs it.
#include "platform/DateTime.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct DirectoryEntry {
  std::string Name;        // the system's bytes, with its extension (PathForDisplay to show it)
  TDateTime LastWriteTime; // local time
};

// The entries of folder (the system's bytes, see platform/Folders.h; empty names the root
// folder) whose names match pattern: "*" stands for any run of characters, "?" for one, and
// the letters a to z match in either case
// ("*.jpg" lists "a.JPG"). Entries of every kind are listed, hidden ones (names starting with
// ".") and links included, except folders and links to folders. Sorted by name. A folder that
// does not exist or cannot be read lists nothing.
std::vector<DirectoryEntry> ListFiles(std::string_view folder, std::string_view pattern);

// Whether name matches pattern by the rules of ListFiles.
bool MatchesPattern(std::string_view name, std::string_view pattern);

} // namespace orvane
