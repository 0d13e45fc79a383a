#pragma once
// Conversion between the single-byte Windows-1252 text of the core and UTF-8, used only at
// the boundaries (the Qt view, the command line, paths shown to the user).
#include <string>
#include <string_view>

namespace orvane {

// Every byte becomes its Windows-1252 character; the five unassigned bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control of the same value, so every byte string round-trips.
std::string Cp1252ToUtf8(std::string_view text);

// Characters without a Windows-1252 form, and malformed UTF-8 sequences, become "?".
std::string Utf8ToCp1252(std::string_view text);
// The same, appended to `out`.
void AppendUtf8AsCp1252(std::string& out, std::string_view text);

// A path as the system names it (UTF-8) in core text, for a message, a log line or a label
// only. The path itself stays in the system's bytes, which name the file also when a folder
// has a character that Windows-1252 lacks (a Polish or Greek user name).
std::string PathForDisplay(std::string_view systemPath);

} // namespace orvane
