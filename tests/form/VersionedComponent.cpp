#include "VersionedComponent.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace orvane::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
  if (bytes.size() < at + size) bytes.resize(at + size);
  for (int i = 0; i < size; ++i)
    bytes[at + i] = (value >> (8 * i)) & 0xFF;
}
void Pad(Bytes& bytes) {
  bytes.resize((bytes.size() + 3) & ~std::size_t{3});
}

// One node of a version block: length, value length, type, key, value, children.
Bytes Node(std::u16string_view key, const Bytes& value, std::uint16_t valueLength, bool text,
           const std::vector<Bytes>& children = {}) {
  Bytes node(6);
  for (char16_t c : key)
    Put(node, node.size(), c, 2);
  Put(node, node.size(), 0, 2);
  Pad(node);
  node.insert(node.end(), value.begin(), value.end());
  for (const Bytes& child : children) {
    Pad(node);
    node.insert(node.end(), child.begin(), child.end());
  }
  Put(node, 0, static_cast<std::uint32_t>(node.size()), 2);
  Put(node, 2, valueLength, 2);
  Put(node, 4, text ? 1 : 0, 2);
  return node;
}

Bytes VersionBlock(std::u16string_view fileVersion) {
  Bytes text;
  for (char16_t c : fileVersion)
    Put(text, text.size(), c, 2);
  Put(text, text.size(), 0, 2);
  const Bytes version = Node(u"FileVersion", text, fileVersion.size() + 1, true);
  const Bytes table = Node(u"040c04e4", {}, 0, false, {version});
  Bytes translation;
  Put(translation, 0, 0x04e4040c, 4);
  const Bytes var =
      Node(u"VarFileInfo", {}, 0, false, {Node(u"Translation", translation, 4, false)});
  Bytes fixed;
  Put(fixed, 0, 0xFEEF04BD, 4);
  fixed.resize(52);
  return Node(u"VS_VERSION_INFO", fixed, 52, false,
              {Node(u"StringFileInfo", {}, 0, false, {table}), var});
}

} // namespace

void WriteVersionedComponent(const std::filesystem::path& file, std::u16string_view fileVersion) {
  const Bytes block = VersionBlock(fileVersion);
  constexpr std::uint32_t rsrcRva = 0x1000, rsrcOffset = 0x200, pe = 0x40, optional = pe + 24;
  // Resource tree: type 16 (RT_VERSION) -> name 1 -> language 0x040c -> data entry.
  Bytes rsrc;
  for (auto [at, id, target] :
       {std::tuple{0x00u, 16u, 0x80000018u}, {0x18u, 1u, 0x80000030u}, {0x30u, 0x040cu, 0x48u}}) {
    Put(rsrc, at + 14, 1, 2);
    Put(rsrc, at + 16, id, 4);
    Put(rsrc, at + 20, target, 4);
  }
  Put(rsrc, 0x48, rsrcRva + 0x58, 4);
  Put(rsrc, 0x4C, static_cast<std::uint32_t>(block.size()), 4);
  rsrc.resize(0x58);
  rsrc.insert(rsrc.end(), block.begin(), block.end());

  Bytes image(rsrcOffset);
  image[0] = 'M';
  image[1] = 'Z';
  Put(image, 0x3C, pe, 4);
  Put(image, pe, 0x00004550, 4);          // "PE\0\0"
  Put(image, pe + 4, 0x14C, 2);           // i386
  Put(image, pe + 6, 1, 2);               // one section
  Put(image, pe + 20, 224, 2);            // size of the PE32 optional header
  Put(image, optional, 0x10B, 2);         // PE32
  Put(image, optional + 92, 16, 4);       // data directories
  Put(image, optional + 112, rsrcRva, 4); // the resource directory
  Put(image, optional + 116, static_cast<std::uint32_t>(rsrc.size()), 4);
  const std::size_t section = optional + 224;
  for (int i = 0; i < 5; ++i)
    image[section + i] = ".rsrc"[i];
  Put(image, section + 8, static_cast<std::uint32_t>(rsrc.size()), 4);
  Put(image, section + 12, rsrcRva, 4);
  Put(image, section + 16, static_cast<std::uint32_t>(rsrc.size()), 4);
  Put(image, section + 20, rsrcOffset, 4);
  image.insert(image.end(), rsrc.begin(), rsrc.end());

  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()),
             static_cast<std::streamsize>(image.size()));
}

} // namespace orvane::test
