#pragma once
// The version resource of a Windows program file (PE/COFF: an .exe, .dll or .ocx), read from the
// file format itself: the resource tree of the image holds, under the type RT_VERSION, a
// VS_VERSIONINFO block of nested nodes with UTF-16 keys, such as
//   VS_VERSION_INFO \ StringFileInfo \ 040c04e4 \ FileVersion = "1.2.0.3"
//   VS_VERSION_INFO \ VarFileInfo \ Translation = { 0x04e4040c }
// Anything malformed, truncated or missing reads as "no version".
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The size of the file's version block; 0 when the file has none or cannot be read.
std::size_t GetFileVersionInfoSize(std::string_view fileName);

// The file's version block (as GetFileVersionInfoSize measures it); false when there is none.
bool GetFileVersionInfo(std::string_view fileName, std::vector<std::uint8_t>& data);

// The text value at subBlock, a path of keys from the root of the block separated by "\"
// ("\StringFileInfo\040c04e4\FileVersion"), keys compared without regard to the case of a to z.
// The text runs to its terminating zero and is converted to Windows-1252. None when the path
// does not lead to a text value.
std::optional<std::string> VerQueryText(std::span<const std::uint8_t> data,
                                        std::string_view subBlock);

// The entries of "\VarFileInfo\Translation": language in the low 16 bits, code page in the
// high 16 bits. None when the block has no translation table.
std::optional<std::vector<std::uint32_t>> VerQueryTranslation(std::span<const std::uint8_t> data);

} // namespace orvane
