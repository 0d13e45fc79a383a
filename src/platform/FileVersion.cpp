#include "platform/FileVersion.h"

#include "text/Cp1252.h"
#include "text/TextTools.h"
#include "text/Utf8.h"

#include <system_error>

namespace orvane {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint32_t ResourceTypeVersion = 16; // RT_VERSION
constexpr std::size_t ResourceTableIndex = 2;     // of the optional header's data directories
constexpr std::uint32_t SubdirectoryFlag = 0x80000000;

// Little-endian reads that fail instead of running past the end.
std::optional<std::uint16_t> U16(Bytes bytes, std::size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < 2) return std::nullopt;
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::optional<std::uint32_t> U32(Bytes bytes, std::size_t offset) {
  const auto low = U16(bytes, offset);
  const auto high = U16(bytes, offset + 2);
  if (!low || !high) return std::nullopt;
  return static_cast<std::uint32_t>(*low | static_cast<std::uint32_t>(*high) << 16);
}

std::optional<Bytes> Slice(Bytes bytes, std::size_t offset, std::size_t size) {
  if (offset > bytes.size() || bytes.size() - offset < size) return std::nullopt;
  return bytes.subspan(offset, size);
}

std::size_t Aligned4(std::size_t offset) {
  return (offset + 3) & ~std::size_t{3};
}

struct Section {
  std::uint32_t VirtualAddress;
  std::uint32_t RawOffset;
  std::uint32_t RawSize;
};

// The file seen through the addresses (RVAs) of its loaded image.
class PeImage {
public:
  static std::optional<PeImage> Open(Bytes file) {
    if (file.size() < 0x40 || file[0] != 'M' || file[1] != 'Z') return std::nullopt;
    const auto peOffset = U32(file, 0x3C);
    if (!peOffset) return std::nullopt;
    const std::size_t pe = *peOffset;
    const auto signature = U32(file, pe);
    if (!signature || *signature != 0x00004550) return std::nullopt; // "PE\0\0"
    const std::size_t coff = pe + 4;
    const auto sectionCount = U16(file, coff + 2);
    const auto optionalSize = U16(file, coff + 16);
    if (!sectionCount || !optionalSize) return std::nullopt;
    const std::size_t optional = coff + 20;
    const auto magic = U16(file, optional);
    if (!magic || (*magic != 0x10B && *magic != 0x20B)) return std::nullopt;
    const bool pe32Plus = *magic == 0x20B;
    const std::size_t directoryCountAt = optional + (pe32Plus ? 108 : 92);
    const std::size_t directories = optional + (pe32Plus ? 112 : 96);
    const auto directoryCount = U32(file, directoryCountAt);
    if (!directoryCount || *directoryCount <= ResourceTableIndex ||
        directories + (ResourceTableIndex + 1) * 8 > optional + *optionalSize)
      return std::nullopt;
    PeImage image;
    image.file_ = file;
    const auto resourceRva = U32(file, directories + ResourceTableIndex * 8);
    const auto resourceSize = U32(file, directories + ResourceTableIndex * 8 + 4);
    if (!resourceRva || !resourceSize || *resourceRva == 0) return std::nullopt;
    image.resourceRva_ = *resourceRva;
    const std::size_t table = optional + *optionalSize;
    for (std::size_t i = 0; i < *sectionCount; ++i) {
      const std::size_t at = table + i * 40;
      const auto virtualAddress = U32(file, at + 12);
      const auto rawSize = U32(file, at + 16);
      const auto rawOffset = U32(file, at + 20);
      if (!virtualAddress || !rawSize || !rawOffset) return std::nullopt;
      image.sections_.push_back({*virtualAddress, *rawOffset, *rawSize});
    }
    return image;
  }

  std::uint32_t ResourceRva() const { return resourceRva_; }

  // size bytes at rva, when they lie in the file data of one section.
  std::optional<Bytes> At(std::uint64_t rva, std::size_t size) const {
    for (const Section& section : sections_) {
      if (rva < section.VirtualAddress) continue;
      const std::uint64_t into = rva - section.VirtualAddress;
      if (into + size > section.RawSize) continue;
      return Slice(file_, section.RawOffset + static_cast<std::size_t>(into), size);
    }
    return std::nullopt;
  }

  std::optional<std::uint32_t> U32At(std::uint64_t rva) const {
    const auto bytes = At(rva, 4);
    if (!bytes) return std::nullopt;
    return U32(*bytes, 0);
  }

private:
  Bytes file_;
  std::uint32_t resourceRva_ = 0;
  std::vector<Section> sections_;
};

// The entry of a resource directory at rva (relative to the resource tree) that has the given
// id, or its first entry when id is none. Its target, relative to the tree, with the
// subdirectory flag.
std::optional<std::uint32_t> DirectoryEntry(const PeImage& image, std::uint32_t directory,
                                            std::optional<std::uint32_t> id) {
  const std::uint64_t at = std::uint64_t{image.ResourceRva()} + directory;
  const auto header = image.At(at, 16);
  if (!header) return std::nullopt;
  const std::size_t count = std::size_t{*U16(*header, 12)} + *U16(*header, 14);
  for (std::size_t i = 0; i < count; ++i) {
    const auto name = image.U32At(at + 16 + i * 8);
    const auto target = image.U32At(at + 16 + i * 8 + 4);
    if (!name || !target) return std::nullopt;
    if (!id || *name == *id) return target;
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> VersionBlock(Bytes file) {
  const auto image = PeImage::Open(file);
  if (!image) return std::nullopt;
  // Type RT_VERSION, then its first name, lead to the directory of the name's languages.
  std::uint32_t target = 0;
  for (const auto id :
       {std::optional<std::uint32_t>(ResourceTypeVersion), std::optional<std::uint32_t>()}) {
    const auto entry = DirectoryEntry(*image, target, id);
    if (!entry || !(*entry & SubdirectoryFlag)) return std::nullopt;
    target = *entry & ~SubdirectoryFlag;
  }
  // The first language's entry is the data entry.
  const auto leaf = DirectoryEntry(*image, target, std::nullopt);
  if (!leaf || (*leaf & SubdirectoryFlag)) return std::nullopt;
  const std::uint64_t dataEntry = std::uint64_t{image->ResourceRva()} + *leaf;
  const auto dataRva = image->U32At(dataEntry);
  const auto dataSize = image->U32At(dataEntry + 4);
  if (!dataRva || !dataSize || *dataSize == 0) return std::nullopt;
  const auto data = image->At(*dataRva, *dataSize);
  if (!data) return std::nullopt;
  return std::vector<std::uint8_t>(data->begin(), data->end());
}

// One node of the version block: wLength, wValueLength, wType, the UTF-16 key, then the value
// and the children, each on a 32-bit boundary.
struct Node {
  std::u16string Key;
  bool IsText = false;
  Bytes Value;
  Bytes Children;
};

std::optional<Node> ReadNode(Bytes block) {
  const auto length = U16(block, 0);
  const auto valueLength = U16(block, 2);
  const auto type = U16(block, 4);
  if (!length || !valueLength || !type || *length < 6 || *length > block.size())
    return std::nullopt;
  const Bytes node = block.first(*length);
  Node result;
  std::size_t pos = 6;
  for (;; pos += 2) {
    const auto c = U16(node, pos);
    if (!c) return std::nullopt;
    if (*c == 0) break;
    result.Key += static_cast<char16_t>(*c);
  }
  pos = Aligned4(pos + 2);
  result.IsText = *type == 1;
  const std::size_t valueBytes = result.IsText ? std::size_t{*valueLength} * 2 : *valueLength;
  if (pos > node.size()) pos = node.size();
  // A text that claims more than its node holds is cut at the node's end.
  const std::size_t valueEnd = std::min(node.size(), pos + valueBytes);
  result.Value = node.subspan(pos, valueEnd - pos);
  const std::size_t children = std::min(node.size(), Aligned4(valueEnd));
  result.Children = node.subspan(children);
  return result;
}

char16_t LowerAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
}

bool SameKey(const std::u16string& key, std::string_view name) {
  if (key.size() != name.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i)
    if (LowerAscii(key[i]) != LowerAscii(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

std::optional<Node> FindChild(Bytes children, std::string_view name) {
  std::size_t pos = 0;
  while (pos + 6 <= children.size()) {
    const auto child = ReadNode(children.subspan(pos));
    if (!child) return std::nullopt;
    if (SameKey(child->Key, name)) return child;
    pos = Aligned4(pos + *U16(children, pos));
  }
  return std::nullopt;
}

// The node at path below the root node of the block.
std::optional<Node> FindNode(Bytes data, std::string_view path) {
  auto node = ReadNode(data);
  std::size_t pos = 0;
  while (node && pos < path.size()) {
    while (pos < path.size() && path[pos] == '\\')
      ++pos;
    const std::size_t end = std::min(path.find('\\', pos), path.size());
    if (end > pos) node = FindChild(node->Children, path.substr(pos, end - pos));
    pos = end;
  }
  return node;
}

// UTF-16 text up to its zero (or the end of bytes), in Windows-1252.
std::string TextOf(Bytes bytes) {
  std::string utf8;
  for (std::size_t pos = 0; pos + 2 <= bytes.size(); pos += 2) {
    char32_t c = *U16(bytes, pos);
    if (c == 0) break;
    if (c >= 0xD800 && c < 0xDC00 && pos + 4 <= bytes.size()) {
      const char32_t low = *U16(bytes, pos + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        pos += 2;
      }
    }
    AppendUtf8(utf8, c);
  }
  return Utf8ToCp1252(utf8);
}

} // namespace

std::size_t GetFileVersionInfoSize(std::string_view fileName) {
  std::vector<std::uint8_t> data;
  return GetFileVersionInfo(fileName, data) ? data.size() : 0;
}

bool GetFileVersionInfo(std::string_view fileName, std::vector<std::uint8_t>& data) {
  std::string file;
  try {
    file = ReadWholeFile(std::string(fileName));
  } catch (const std::system_error&) {
    return false; // a file that can't be read has no version
  }
  auto block = VersionBlock({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
  if (!block) return false;
  data = std::move(*block);
  return true;
}

std::optional<std::string> VerQueryText(std::span<const std::uint8_t> data,
                                        std::string_view subBlock) {
  const auto node = FindNode(data, subBlock);
  if (!node || !node->IsText) return std::nullopt;
  return TextOf(node->Value);
}

std::optional<std::vector<std::uint32_t>> VerQueryTranslation(std::span<const std::uint8_t> data) {
  const auto node = FindNode(data, "\\VarFileInfo\\Translation");
  if (!node || node->IsText || node->Value.size() < 4) return std::nullopt;
  std::vector<std::uint32_t> entries;
  for (std::size_t pos = 0; pos + 4 <= node->Value.size(); pos += 4)
    entries.push_back(*U32(node->Value, pos));
  return entries;
}

} // namespace orvane
