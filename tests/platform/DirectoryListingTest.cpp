#include "platform/DirectoryListing.h"

#include "platform/Folders.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "text/TextTools.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace orvane {
namespace {

namespace fs = std::filesystem;

class DirectoryListingTest : public ::testing::Test {
protected:
  void SetUp() override {
    environment.Set("TZ", "UTC0");
    tzset();
  }
  void TearDown() override {
    environment.Clear("TZ");
    tzset();
  }

  // A file whose last write was seconds after 1/1/1970 UTC.
  void File(const std::string& name, time_t seconds = 0) {
    std::ofstream(dir / name) << "x";
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir / name).c_str(), times, 0), 0);
  }

  std::vector<std::string> Names(std::string_view pattern) {
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : ListFiles(dir.path().string(), pattern))
      names.push_back(entry.Name);
    return names;
  }

  test::ScopedEnvironment environment;
  test::TempDir dir;
};

TEST_F(DirectoryListingTest, ListsTheMatchingFilesOfEveryKindButFolders) {
  for (const char* name :
       {"a.jpg", "B.JPG", "c.Jpg", "d.jpeg", "e.jpg.txt", ".hidden.jpg", "f.jpg"})
    File(name);
  fs::permissions(dir / "f.jpg", fs::perms::owner_read); // read-only
  fs::create_directory(dir / "folder.jpg");
  fs::create_symlink(dir / "a.jpg", dir / "link.jpg");
  fs::create_directory_symlink(dir / "folder.jpg", dir / "folder-link.jpg");
  fs::create_symlink(dir / "gone", dir / "dangling.jpg");
  EXPECT_EQ(Names("*.jpg"), (std::vector<std::string>{".hidden.jpg", "B.JPG", "a.jpg", "c.Jpg",
                                                      "dangling.jpg", "f.jpg", "link.jpg"}));
}

TEST_F(DirectoryListingTest, GivesEachFileItsLastWriteTime) {
  File("february.jpg", 1233482400); // 01/02/2009 10:00:00 UTC
  File("january.jpg", 1232010000);  // 15/01/2009 09:00:00 UTC
  const auto entries = ListFiles(dir.path().string(), "*.jpg");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Name, "february.jpg");
  EXPECT_EQ(FormatDateTime("dd/mm/yy hh:nn:ss", entries[0].LastWriteTime), "01/02/09 10:00:00");
  EXPECT_EQ(FormatDateTime("dd/mm/yy hh:nn:ss", entries[1].LastWriteTime), "15/01/09 09:00:00");
}

// Names with letters that Windows-1252 lacks must still name their files.
TEST_F(DirectoryListingTest, NamesAndFoldersAreTheSystemsBytes) {
  fs::create_directory(dir / "Zdjęcia");
  std::ofstream(dir / "Zdjęcia/łąka.jpg") << "x";
  std::ofstream(dir / "Zdjęcia/été.jpg") << "y";
  const std::string folder = (dir / "Zdjęcia").string();
  const auto entries = ListFiles(folder, "*.JPG");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Name, "été.jpg");
  EXPECT_EQ(entries[1].Name, "łąka.jpg");
  EXPECT_EQ(ReadWholeFile(JoinPath(folder, entries[1].Name)), "x");
}

TEST_F(DirectoryListingTest, AFolderThatCannotBeReadListsNothing) {
  EXPECT_TRUE(ListFiles((dir / "missing").string(), "*.jpg").empty());
  File("file.jpg");
  EXPECT_TRUE(ListFiles((dir / "file.jpg").string(), "*.jpg").empty());
}

TEST(MatchesPatternTest, FollowsTheWildcardRules) {
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"photo.jpg", "*.jpg", true},
      {"PHOTO.JPG", "*.jpg", true},
      {"photo.jpeg", "*.jpg", false},
      {"photo.jpg.bak", "*.jpg", false},
      {".jpg", "*.jpg", true},
      {"jpg", "*.jpg", false},
      {"a.jpg", "?.jpg", true},
      {"ab.jpg", "?.jpg", false},
      {"a.b.jpg", "*.*.jpg", true},
      {"anything", "*", true},
      {"", "*", true},
      {"x", "", false},
      {"V0001234-03.jpg", "V*-??.jpg", true},
      {"*x.jpg", "*.jpg", true},
      {"\xC9t\xE9.jpg", "\xE9t\xE9.jpg", false}, // only a to z ignore their case
      {"ł.jpg", "?.jpg", true},                  // "?" is one character of a UTF-8 name
      {"łą.jpg", "?.jpg", false},
      {"żółw.jpg", "*?.jpg", true},
      {"ąb.jpg", "*b.jpg", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

} // namespace
} // namespace orvane
