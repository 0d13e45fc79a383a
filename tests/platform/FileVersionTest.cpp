#include "platform/FileVersion.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/VersionResource.h"

#include <gtest/gtest.h>
#include <random>

namespace orvane {
namespace {

using test::Bytes;
using test::PeFile;
using test::TextNode;
using test::VersionBlock;

class FileVersionTest : public ::testing::Test {
protected:
  std::string Write(const Bytes& bytes, const std::string& name = "Orvane.ocx") {
    const std::string path = (dir / name).string();
    test::WriteFileBytes(path, bytes);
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
      {TextNode(u"CompanyName", u"Soci\u00e9t\u00e9"), TextNode(u"FileVersion", u"1.2.0.3")},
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
  const Bytes block = VersionBlock(u"040904b0", {TextNode(u"FileVersion", u"5.0")}, std::nullopt);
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
  test::Put32(noResources, 0x40 + 24 + 96 + 16, 0);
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
