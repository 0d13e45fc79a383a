#pragma once
// Writing a whole file safely in a folder that holds files of fixed names: the contents go into
// a new file of the same folder (created exclusively, mode 0600), which is then renamed over
// the old one. A link planted under the name is replaced, never followed, and a reader never
// sees half a file.
#include <string>
#include <string_view>

namespace orvane {

// Writes contents as the file path (the system's bytes). Throws std::runtime_error
// "Cannot write " + what + " " + the path + ": " + the reason; what names the file for the
// user ("the settings file").
void ReplaceFileContents(const std::string& path, std::string_view contents, std::string_view what);

} // namespace orvane
