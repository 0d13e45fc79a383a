#include "support/VersionResource.h"

#include "support/FileBytes.h"

#include <algorithm>

namespace orvane::test {
namespace {

void Align4(Bytes& bytes) {
  bytes.resize((bytes.size() + 3) & ~std::size_t{3});
}

} // namespace

void Put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
  if (bytes.size() < at + 2) bytes.resize(at + 2);
  bytes[at] = value & 0xFF;
  bytes[at + 1] = (value >> 8) & 0xFF;
}

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  Put16(bytes, at, value & 0xFFFF);
  Put16(bytes, at + 2, value >> 16);
}

Bytes VersionNode::Serialize() const {
  Bytes bytes(6);
  for (char16_t c : Key)
    Put16(bytes, bytes.size(), c);
  Put16(bytes, bytes.size(), 0);
  Align4(bytes);
  if (IsText) {
    for (char16_t c : Text)
      Put16(bytes, bytes.size(), c);
    Put16(bytes, bytes.size(), 0);
    Put16(bytes, 2, static_cast<std::uint32_t>(Text.size() + 1)); // in characters
  } else {
    bytes.insert(bytes.end(), Value.begin(), Value.end());
    Put16(bytes, 2, static_cast<std::uint32_t>(Value.size())); // in bytes
  }
  for (const VersionNode& child : Children) {
    Align4(bytes);
    const Bytes serialized = child.Serialize();
    bytes.insert(bytes.end(), serialized.begin(), serialized.end());
  }
  Put16(bytes, 0, static_cast<std::uint32_t>(bytes.size()));
  Put16(bytes, 4, IsText ? 1 : 0);
  return bytes;
}

VersionNode TextNode(std::u16string key, std::u16string text) {
  return {std::move(key), true, {}, std::move(text), {}};
}

VersionNode BinaryNode(std::u16string key, std::vector<VersionNode> children) {
  return {std::move(key), false, {}, {}, std::move(children)};
}

Bytes VersionBlock(std::u16string table, std::vector<VersionNode> strings,
                   std::optional<std::uint32_t> translation) {
  VersionNode root =
      BinaryNode(u"VS_VERSION_INFO", {BinaryNode(u"StringFileInfo", {BinaryNode(table, strings)})});
  root.Value.resize(52);
  Put32(root.Value, 0, 0xFEEF04BD); // the fixed part's signature
  if (translation) {
    VersionNode var = BinaryNode(u"Translation", {});
    Put32(var.Value, 0, *translation);
    root.Children.push_back(BinaryNode(u"VarFileInfo", {var}));
  }
  return root.Serialize();
}

Bytes PeFile(const Bytes& block, bool pe32Plus) {
  constexpr std::uint32_t rsrcRva = 0x1000, rsrcFile = 0x200, pe = 0x40;
  Bytes rsrc;
  auto directory = [&](std::size_t at, std::uint32_t id, std::uint32_t target) {
    Put16(rsrc, at + 14, 1); // one id entry
    Put32(rsrc, at + 16, id);
    Put32(rsrc, at + 20, target);
  };
  directory(0x00, 16, 0x80000000 | 0x18);
  directory(0x18, 1, 0x80000000 | 0x30);
  directory(0x30, 0x040c, 0x48);
  Put32(rsrc, 0x48, rsrcRva + 0x58);
  Put32(rsrc, 0x4C, static_cast<std::uint32_t>(block.size()));
  rsrc.resize(0x58);
  rsrc.insert(rsrc.end(), block.begin(), block.end());

  Bytes file(rsrcFile);
  file[0] = 'M';
  file[1] = 'Z';
  Put32(file, 0x3C, pe);
  Put32(file, pe, 0x00004550);
  const std::uint32_t optionalSize = pe32Plus ? 240 : 224;
  Put16(file, pe + 4, pe32Plus ? 0x8664 : 0x14C);
  Put16(file, pe + 6, 1); // sections
  Put16(file, pe + 20, optionalSize);
  const std::size_t optional = pe + 24;
  Put16(file, optional, pe32Plus ? 0x20B : 0x10B);
  Put32(file, optional + (pe32Plus ? 108 : 92), 16);
  const std::size_t resourceDirectory = optional + (pe32Plus ? 112 : 96) + 2 * 8;
  Put32(file, resourceDirectory, rsrcRva);
  Put32(file, resourceDirectory + 4, static_cast<std::uint32_t>(rsrc.size()));
  const std::size_t section = optional + optionalSize;
  const char name[] = ".rsrc";
  std::copy(name, name + 5, file.begin() + static_cast<std::ptrdiff_t>(section));
  Put32(file, section + 8, static_cast<std::uint32_t>(rsrc.size()));
  Put32(file, section + 12, rsrcRva);
  Put32(file, section + 16, static_cast<std::uint32_t>(rsrc.size()));
  Put32(file, section + 20, rsrcFile);
  file.insert(file.end(), rsrc.begin(), rsrc.end());
  return file;
}

void WriteVersionedComponent(const std::filesystem::path& file, std::u16string_view fileVersion) {
  std::filesystem::create_directories(file.parent_path());
  WriteFileBytes(file, PeFile(VersionBlock(u"040c04e4",
                                           {TextNode(u"FileVersion", std::u16string(fileVersion))},
                                           0x04e4040c)));
}

} // namespace orvane::test
