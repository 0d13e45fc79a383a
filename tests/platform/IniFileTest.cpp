#include "platform/IniFile.h"

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace orvane {
namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class IniFileTest : public ::testing::Test {
protected:
  test::TempDir dir;
  std::filesystem::path path = dir / "TAxOrvane.ini";
  TIniFile ini{path.string()};
};

TEST_F(IniFileTest, AMissingFileGivesTheDefault) {
  EXPECT_EQ(ini.ReadString("Options", "PathImages", ""), "");
  EXPECT_EQ(ini.ReadString("Options", "PathImages", "none"), "none");
  EXPECT_FALSE(ini.ValueExists("Options", "PathImages"));
  EXPECT_FALSE(std::filesystem::exists(path)); // reading creates nothing
}

TEST_F(IniFileTest, AWrittenValueIsStoredWithCrLfLinesAndReadBack) {
  ini.WriteString("Options", "PathImages", "/photos/Clich\xE9s");
  EXPECT_EQ(FileText(path), "[Options]\r\nPathImages=/photos/Clich\xE9s\r\n");
  EXPECT_EQ(TIniFile(path.string()).ReadString("Options", "PathImages", ""), "/photos/Clich\xE9s");

  ini.WriteString("Options", "PathImages", "/other");
  EXPECT_EQ(FileText(path), "[Options]\r\nPathImages=/other\r\n");
}

TEST_F(IniFileTest, WritingKeepsTheRestOfTheFile) {
  WriteFile(path, "; settings\n[Other]\nA = 1\n\n[OPTIONS]\nSize=3\n\n[Last]\nB=2\n");
  ini.WriteString("Options", "PathImages", "/photos");
  EXPECT_EQ(FileText(path), "; settings\r\n[Other]\r\nA = 1\r\n\r\n[OPTIONS]\r\nSize=3\r\n"
                            "PathImages=/photos\r\n\r\n[Last]\r\nB=2\r\n");
  ini.WriteString("New", "Key", "v");
  EXPECT_EQ(ini.ReadString("new", "KEY", ""), "v");
  EXPECT_EQ(ini.ReadString("Last", "B", ""), "2");
}

TEST_F(IniFileTest, ReadingFollowsTheProfileRules) {
  WriteFile(path, "Loose=0\r\n[Options]\r\n ;Path=commented\r\n  pathimages  =  /a b  \r\n"
                  "PathImages=/second\r\n[Empty]\r\n");
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"Options", "PathImages", "/a b"}, // blanks around, case of the names, first one wins
      {"options", "PATHIMAGES", "/a b"}, {"Options", ";Path", "<none>"}, // comments are no keys
      {"Options", "Loose", "<none>"}, // lines before any section belong to none
      {"Empty", "PathImages", "<none>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<none>"), c.value) << c.key;
  EXPECT_TRUE(ini.SectionExists("EMPTY"));
  EXPECT_FALSE(ini.SectionExists("Missing"));
}

TEST_F(IniFileTest, RefusesWhatTheFileCannotHold) {
  EXPECT_THROW(ini.WriteString("Options", "Path", "two\r\nlines"), std::invalid_argument);
  EXPECT_THROW(ini.WriteString("Options", "a=b", "v"), std::invalid_argument);
  EXPECT_THROW(ini.WriteString("Opt]ions", "Path", "v"), std::invalid_argument);
  EXPECT_THROW(ini.WriteString("Options", " ", "v"), std::invalid_argument);
  EXPECT_THROW(ini.WriteString("Options", ";Path", "v"), std::invalid_argument);
  EXPECT_THROW(ini.WriteString("Options", "[Path]", "v"), std::invalid_argument);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(IniFileTest, AFileInAFolderNamedBeyondWindows1252IsWrittenThereAndReadBack) {
  std::filesystem::create_directory(dir / "łukasz");
  const std::filesystem::path polish = dir / "łukasz/registry.ini";
  TIniFile(polish.string()).WriteString("Options", "PathImages", "/x");
  EXPECT_EQ(FileText(polish), "[Options]\r\nPathImages=/x\r\n");
  EXPECT_EQ(TIniFile(polish.string()).ReadString("Options", "PathImages", ""), "/x");
}

TEST_F(IniFileTest, ReportsAFileThatCannotBeWritten) {
  TIniFile nowhere((dir / "missing-folder" / "TAxOrvane.ini").string());
  EXPECT_THROW(nowhere.WriteString("Options", "PathImages", "/x"), std::runtime_error);
}

TEST_F(IniFileTest, ReportsAFileThatCannotBeRead) {
  std::filesystem::create_directory(path); // a folder where the file should be
  EXPECT_THROW(ini.ReadString("Options", "PathImages", ""), std::runtime_error);
}

TEST_F(IniFileTest, ASaveLeavesNoTemporaryFileBehind) {
  ini.WriteString("Options", "PathImages", "/x");
  ini.WriteString("Options", "Other", "/y");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

} // namespace
} // namespace orvane
