#pragma once
// Conversion between the single-byte Windows-1252 text of the core and UTF-8, used only at
// the boundaries (the Qt view, file names handed to the system, the command line).
#include <string>
#include <string_view>

namespace orvane {

// Every byte becomes its Windows-1252 character; the five unassigned bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control of the same value, so every byte string round-trips.
std::string Cp1252ToUtf8(std::string_view text);

// Characters without a Windows-1252 form, and malformed UTF-8 sequences, become "?".
std::string Utf8ToCp1252(std::string_view text);

} // namespace orvane
