#include "platform/FileVersion.h"

#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
  if (bytes.size() < at + 2) bytes.resize(at + 2);
  bytes[at] = value & 0xFF;
  bytes[at + 1] = (value >> 8) & 0xFF;
}

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  Put16(bytes, at, value & 0xFFFF);
  Put16(bytes, at + 2, value >> 16);
}

void Align4(Bytes& bytes) {
  bytes.resize((bytes.size() + 3) & ~std::size_t{3});
}

// One node of a version block, written the way resource compilers write it.
struct VersionNode {
  std::u16string Key;
  bool IsText = false;
  Bytes Value; // binary values
  std::u16string Text;
  std::vector<VersionNode> Children;

  Bytes Serialize() const {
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
};

VersionNode String(std::u16string key, std::u16string text) {
  return {std::move(key), true, {}, std::move(text), {}};
}

VersionNode Block(std::u16string key, std::vector<VersionNode> children) {
  return {std::move(key), false, {}, {}, std::move(children)};
}

// VS_VERSION_INFO with its fixed part, one string table and, when translation is set, the
// translation table.
Bytes VersionBlock(std::u16string table, std::vector<VersionNode> strings,
                   std::optional<std::uint32_t> translation) {
  VersionNode root = Block(u"VS_VERSION_INFO", {Block(u"StringFileInfo", {Block(table, strings)})});
  root.Value.resize(52);
  Put32(root.Value, 0, 0xFEEF04BD); // the fixed part's signature
  if (translation) {
    VersionNode var = Block(u"Translation", {});
    Put32(var.Value, 0, *translation);
    root.Children.push_back(Block(u"VarFileInfo", {var}));
  }
  return root.Serialize();
}

// A minimal PE image whose only section, .rsrc, holds a resource tree with block as its
// RT_VERSION resource (name 1, language 0x040c).
Bytes PeFile(const Bytes& block, bool pe32Plus = false) {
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

class FileVersionTest : public ::testing::Test {
protected:
  std::string Write(const Bytes& bytes, const std::string& name = "Orvane.ocx") {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  Bytes Read(const std::string& path) {
    Bytes data;
    EXPECT_TRUE(GetFileVersionInfo(path, data));
    return data;
  }

  test::TempDir dir;
  const Bytes withTranslation = VersionBlock(
      u"040c04e4",
      {String(u"CompanyName", u"Soci\u00e9t\u00e9"), String(u"FileVersion", u"1.2.0.3")},
      0x04e4040c);
};

TEST_F(FileVersionTest, ReadsTheVersionThroughTheTranslationTable) {
  const std::string path = Write(PeFile(withTranslation));
  EXPECT_EQ(GetFileVersionInfoSize(path), withTranslation.size());
  const Bytes data = Read(path);
  EXPECT_EQ(data, withTranslation);
  EXPECT_EQ(VerQueryTranslation(data), std::vector<std::uint32_t>{0x04e4040c});
  EXPECT_EQ(VerQueryText(data, "\\StringFileInfo\\040c04e4\\FileVersion"), "1.2.0.3");
  EXPECT_EQ(VerQueryText(data, "\\STRINGFILEINFO\\040C04E4\\fileversion"), "1.2.0.3");
  EXPECT_EQ(VerQueryText(data, "\\StringFileInfo\\040c04e4\\CompanyName"), "Soci\xE9t\xE9");
}

TEST_F(FileVersionTest, WithoutTranslationTableOnlyFullPathsLeadToTheText) {
  const Bytes block = VersionBlock(u"040904b0", {String(u"FileVersion", u"5.0")}, std::nullopt);
  const Bytes data = Read(Write(PeFile(block)));
  EXPECT_EQ(VerQueryTranslation(data), std::nullopt);
  EXPECT_EQ(VerQueryText(data, "\\StringFileInfo\\040904b0\\FileVersion"), "5.0");
  // A bare name is looked up among the root's children, which are no strings.
  EXPECT_EQ(VerQueryText(data, "FileVersion"), std::nullopt);
}

TEST_F(FileVersionTest, QueriesThatLeadNowhereFindNothing) {
  const Bytes data = Read(Write(PeFile(withTranslation)));
  for (const char* path :
       {"\\StringFileInfo\\04090000\\FileVersion", "\\StringFileInfo\\040c04e4",
        "\\StringFileInfo\\040c04e4\\ProductVersion", "\\", "\\VarFileInfo\\Translation"})
    EXPECT_EQ(VerQueryText(data, path), std::nullopt) << path;
}

TEST_F(FileVersionTest, ReadsSixtyFourBitImages) {
  const Bytes data = Read(Write(PeFile(withTranslation, true)));
  EXPECT_EQ(VerQueryText(data, "\\StringFileInfo\\040c04e4\\FileVersion"), "1.2.0.3");
}

TEST_F(FileVersionTest, FilesWithoutAVersionHaveNone) {
  Bytes mzOnly(0x40);
  mzOnly[0] = 'M';
  mzOnly[1] = 'Z';
  Bytes noResources = PeFile(withTranslation);
  Put32(noResources, 0x40 + 24 + 96 + 16, 0);
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
      {"mz-only", mzOnly},
      {"no-resources", noResources},
  };
  for (const auto& c : cases) {
    Bytes data;
    EXPECT_EQ(GetFileVersionInfoSize(Write(c.bytes, c.name)), 0u) << c.name;
    EXPECT_FALSE(GetFileVersionInfo(Write(c.bytes, c.name), data)) << c.name;
  }
  EXPECT_EQ(GetFileVersionInfoSize((dir / "missing.ocx").string()), 0u);
  EXPECT_EQ(GetFileVersionInfoSize(dir.path().string()), 0u); // a folder
}

TEST_F(FileVersionTest, EveryTruncationOfTheFileReadsAsNoVersion) {
  const Bytes file = PeFile(withTranslation);
  for (std::size_t size = 0; size < file.size(); ++size) {
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(GetFileVersionInfoSize(Write(cut)), 0u) << size;
  }
}

TEST_F(FileVersionTest, ATruncatedOrCorruptBlockIsReadSafely) {
  // The block of a file is trusted no more than the file: cut it anywhere, or change any of
  // its bytes, and the queries stay within it (the sanitizers watch).
  for (std::size_t size = 0; size <= withTranslation.size(); ++size) {
    const std::span<const std::uint8_t> cut(withTranslation.data(), size);
    VerQueryTranslation(cut);
    VerQueryText(cut, "\\StringFileInfo\\040c04e4\\FileVersion");
  }
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    Bytes corrupt = withTranslation;
    corrupt[random() % corrupt.size()] = static_cast<std::uint8_t>(random());
    corrupt[random() % corrupt.size()] = static_cast<std::uint8_t>(random());
    VerQueryTranslation(corrupt);
    VerQueryText(corrupt, "\\StringFileInfo\\040c04e4\\FileVersion");
  }
}

TEST_F(FileVersionTest, CorruptHeadersReadSafely) {
  const Bytes file = PeFile(withTranslation);
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    Bytes corrupt = file;
    // Mostly the headers and the resource tree, where the offsets are.
    const std::size_t at = random() % (round % 2 ? 0x200 + 0x58 : corrupt.size());
    corrupt[at] = static_cast<std::uint8_t>(random());
    Bytes data;
    if (GetFileVersionInfo(Write(corrupt), data)) VerQueryTranslation(data);
  }
}

} // namespace
} // namespace orvane
