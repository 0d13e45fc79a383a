#include "text/TextTools.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace orvane {
namespace {

struct LoadCase {
  const char* what;
  std::string bytes;
  std::string text;
};

TEST(LoadTextFile, EndsEveryLineWithCrLf) {
  const LoadCase cases[] = {
      {"empty file", "", ""},
      {"lone LFs", "a\n\nb", "a\r\n\r\nb\r\n"},
      {"CR LF kept", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"lone CR", "a\rb", "a\r\nb\r\n"},
      {"lone CR then CR LF", "a\r\r\nb", "a\r\n\r\nb\r\n"},
      {"LF CR is two line ends", "a\n\r", "a\r\n\r\n"},
      {"single line end", "\n", "\r\n"},
      {"NUL ends the text", std::string("ab\0cd\n", 6), "ab\r\n"},
      {"NUL first", std::string("\0x", 2), ""},
      {"bytes unchanged", "\xE9t\xE9", "\xE9t\xE9\r\n"},
  };
  test::TempDir dir;
  const std::string file = (dir / "reply.xml").string();
  for (const auto& c : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(LoadTextFile(file), c.text) << c.what;
  }
}

TEST(LoadTextFile, ReadsALargeFileWhole) {
  test::TempDir dir;
  const std::string file = (dir / "big.xml").string();
  std::string line(999, 'x');
  std::string expected;
  {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 300; ++i) {
      out << line << '\n';
      expected += line + "\r\n";
    }
  }
  EXPECT_EQ(LoadTextFile(file), expected);
}

TEST(LoadTextFile, ReadsAFileInAFolderNamedBeyondWindows1252) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "Ξ");
  const std::string file = (dir / "Ξ/XmlVO.xml").string();
  std::ofstream(file, std::ios::binary) << "<tVO>\n";
  EXPECT_EQ(LoadTextFile(file), "<tVO>\r\n");
}

TEST(LoadTextFile, RaisesTheFileErrorNamingTheFile) {
  test::TempDir dir;
  const std::string missing = (dir / "XmlMissing.xml").string();
  try {
    LoadTextFile(missing);
    FAIL() << "no error for a missing file";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
  }
  EXPECT_THROW(LoadTextFile(dir.path().string()), std::system_error); // a folder
}

struct FieldCase {
  std::string text;
  int index;
  std::string field;
};

TEST(ListField, TakesFieldNumberIndex) {
  const FieldCase cases[] = {
      {"cache;8080", 1, "cache"},
      {"cache;8080", 2, "8080"},
      {"cache;8080", 3, ""},
      {"cache;8080", 0, ""},
      {"cache;8080", -1, ""},
      {"a;;c", 2, ""},
      {"a;;c", 3, "c"},
      {"a;;c", 4, ""},
      {"a;", 2, ""},
      {"", 1, ""},
      {" x ;y", 1, " x "},
      {"plain", 1, "plain"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ListField(c.text, c.index), c.field) << '"' << c.text << "\" " << c.index;
}

TEST(UpperCase, ChangesOnlyTheLettersAToZ) {
  // Accented letters keep their case, so comparisons of upper-cased texts see "é" and "É" apart.
  EXPECT_EQ(UpperCase("user_Vente 7"), "USER_VENTE 7");
  EXPECT_EQ(UpperCase("\xE9t\xE9"), "\xE9T\xE9");
  EXPECT_EQ(UpperCase("\xC9T\xC9"), "\xC9T\xC9");
}

} // namespace
} // namespace orvane
