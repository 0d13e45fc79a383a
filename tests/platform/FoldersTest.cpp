#include "platform/Folders.h"

#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace orvane {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

class FoldersTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : {"TEMP", "Windir", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                             "XDG_CONFIG_HOME"})
      environment.Clear(name);
    environment.Set("HOME", (dir / "home").string());
  }

  test::TempDir dir;
  test::ScopedEnvironment environment;
};

TEST_F(FoldersTest, TempFolderIsTheTempVariableWhenSet) {
  fs::create_directory(dir / "temp");
  chmod((dir / "temp").c_str(), 0755);
  environment.Set("TEMP", (dir / "temp").string());
  EXPECT_EQ(TempFolder(), (dir / "temp").string());
  // The user's own choice of folder: its access rights are the user's too.
  EXPECT_EQ(ModeOf(dir / "temp"), 0755u);
}

TEST_F(FoldersTest, AMissingTempFolderIsCreatedPrivateWithItsParents) {
  environment.Set("TEMP", (dir / "parent/temp").string());
  EXPECT_EQ(TempFolder(), (dir / "parent/temp").string());
  EXPECT_EQ(ModeOf(dir / "parent"), 0700u);
  EXPECT_EQ(ModeOf(dir / "parent/temp"), 0700u);
}

TEST_F(FoldersTest, ATempFolderThatCannotBeCreatedIsReported) {
  std::fclose(std::fopen((dir / "file").c_str(), "w"));
  for (const fs::path& temp : {dir / "file", dir / "file/temp"}) {
    environment.Set("TEMP", temp.string());
    try {
      TempFolder();
      ADD_FAILURE() << temp << " taken as the temporary folder";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find((dir / "file").string()), std::string::npos)
          << error.what();
    }
  }
}

// Folders named with letters that Windows-1252 lacks (Polish, Greek) keep their UTF-8 bytes,
// which are the names of the folders on disk.
TEST_F(FoldersTest, FoldersAreTheSystemsBytes) {
  const fs::path home = dir / "home/łukasz";
  environment.Set("HOME", home.string());
  EXPECT_EQ(TempFolder(), (home / ".cache/orvane").string());
  EXPECT_EQ(WindowsFolder(), (home / ".local/share/orvane").string());
  EXPECT_EQ(ConfigFolder(), (home / ".config/orvane").string());
  for (const char* folder : {".cache/orvane", ".local/share/orvane", ".config/orvane"})
    EXPECT_TRUE(fs::is_directory(home / folder)) << folder;

  const std::string greek = (dir / "Ξ").string();
  fs::create_directories(greek + "/temp");
  environment.Set("TEMP", greek + "/temp");
  environment.Set("Windir", greek);
  EXPECT_EQ(TempFolder(), greek + "/temp");
  EXPECT_EQ(WindowsFolder(), greek);
}

TEST_F(FoldersTest, TempFolderIsAPrivateFolderUnderTheRuntimeFolder) {
  environment.Set("XDG_RUNTIME_DIR", dir.path().string());
  EXPECT_EQ(TempFolder(), (dir / "orvane").string());
  EXPECT_EQ(ModeOf(dir / "orvane"), 0700u);
}

TEST_F(FoldersTest, TempFolderFallsBackToThePrivateCacheFolder) {
  // A relative runtime folder is not a valid one and is ignored.
  environment.Set("XDG_RUNTIME_DIR", "relative");
  EXPECT_EQ(TempFolder(), (dir / "home/.cache/orvane").string());
  EXPECT_EQ(ModeOf(dir / "home/.cache/orvane"), 0700u);

  environment.Set("XDG_CACHE_HOME", (dir / "cache").string());
  EXPECT_EQ(TempFolder(), (dir / "cache/orvane").string());
}

TEST_F(FoldersTest, TempFolderTakesAwayOtherUsersAccessToAnExistingFolder) {
  environment.Set("XDG_RUNTIME_DIR", dir.path().string());
  fs::create_directory(dir / "orvane");
  chmod((dir / "orvane").c_str(), 0777);
  TempFolder();
  EXPECT_EQ(ModeOf(dir / "orvane"), 0700u);
}

TEST_F(FoldersTest, TempFolderRefusesALinkInPlaceOfItsFolder) {
  // Someone could point the fixed name at a folder of their choosing.
  environment.Set("XDG_RUNTIME_DIR", dir.path().string());
  fs::create_directory(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", dir / "orvane");
  EXPECT_THROW(TempFolder(), std::runtime_error);
}

TEST_F(FoldersTest, TempFolderReportsAFolderThatCannotBeCreated) {
  // A file stands where the runtime folder should be.
  environment.Set("XDG_RUNTIME_DIR", (dir / "file").string());
  std::FILE* file = std::fopen((dir / "file").c_str(), "w");
  std::fclose(file);
  EXPECT_THROW(TempFolder(), std::runtime_error);
}

TEST_F(FoldersTest, WindowsFolderIsTheWindirVariableWhenSet) {
  environment.Set("Windir", "C:\\WINDOWS");
  EXPECT_EQ(WindowsFolder(), "C:\\WINDOWS");
}

TEST_F(FoldersTest, WindowsFolderFallsBackToTheCreatedDataFolder) {
  EXPECT_EQ(WindowsFolder(), (dir / "home/.local/share/orvane").string());
  EXPECT_TRUE(fs::is_directory(dir / "home/.local/share/orvane"));

  environment.Set("XDG_DATA_HOME", (dir / "data").string());
  EXPECT_EQ(WindowsFolder(), (dir / "data/orvane").string());
  EXPECT_TRUE(fs::is_directory(dir / "data/orvane"));
}

TEST_F(FoldersTest, ConfigFolderIsCreatedPrivate) {
  environment.Set("XDG_CONFIG_HOME", (dir / "config").string());
  EXPECT_EQ(ConfigFolder(), (dir / "config/orvane").string());
  EXPECT_EQ(ModeOf(dir / "config/orvane"), 0700u);
}

TEST(JoinPathTest, PutsExactlyOneSeparatorBetweenFolderAndName) {
  const struct {
    const char* folder;
    const char* name;
    const char* path;
  } cases[] = {
      {"/tmp", "XmlVO.xml", "/tmp/XmlVO.xml"},
      {"/tmp/", "XmlVO.xml", "/tmp/XmlVO.xml"},
      {"/tmp//", "/XmlVO.xml", "/tmp/XmlVO.xml"},
      {"/", "etc", "/etc"},
      {"", "XmlVO.xml", "XmlVO.xml"},
      {"a", "b/c", "a/b/c"},
      {"/tmp", "", "/tmp/"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JoinPath(c.folder, c.name), c.path) << c.folder << " + " << c.name;
}

} // namespace
} // namespace orvane
