#pragma once
// A Windows component file for the tests of the version label: the smallest PE image whose
// version resource holds one FileVersion text under the French Windows-1252 string table.
#include <filesystem>
#include <string_view>

namespace orvane::test {

void WriteVersionedComponent(const std::filesystem::path& file, std::u16string_view fileVersion);

} // namespace orvane::test
