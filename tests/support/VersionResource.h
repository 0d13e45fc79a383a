#pragma once
// Windows component files for the tests of the version reader and the version label: version
// blocks written the way resource compilers write them, inside the smallest PE image.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::test {

using Bytes = std::vector<std::uint8_t>;

// Little-endian writes that grow bytes as needed.
void Put16(Bytes& bytes, std::size_t at, std::uint32_t value);
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value);

// One node of a version block.
struct VersionNode {
  std::u16string Key;
  bool IsText = false;
  Bytes Value; // binary values
  std::u16string Text;
  std::vector<VersionNode> Children;

  Bytes Serialize() const;
};

VersionNode TextNode(std::u16string key, std::u16string text);
VersionNode BinaryNode(std::u16string key, std::vector<VersionNode> children);

// VS_VERSION_INFO with its fixed part, one string table and, when translation is set, the
// translation table.
Bytes VersionBlock(std::u16string table, std::vector<VersionNode> strings,
                   std::optional<std::uint32_t> translation);

// A minimal PE image whose only section, .rsrc, holds a resource tree with block as its
// RT_VERSION resource (name 1, language 0x040c).
Bytes PeFile(const Bytes& block, bool pe32Plus = false);

// A component whose version resource holds one FileVersion text under the French
// Windows-1252 string table.
void WriteVersionedComponent(const std::filesystem::path& file, std::u16string_view fileVersion);

} // namespace orvane::test
