// Writing a file of a fixed name in the temporary folder: a link planted under the name is
// replaced, not followed, and a file that can't be written is reported with its name.
#include "platform/FileReplace.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace orvane {
namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(FileReplaceTest, APlantedLinkIsReplacedAndItsTargetLeftAlone) {
  test::TempDir dir;
  const std::filesystem::path target = dir / "someone-elses-file";
  std::ofstream(target) << "precious";
  std::filesystem::create_symlink(target, dir / "V0001234-08.jpg");

  ReplaceFileContents((dir / "V0001234-08.jpg").string(), "photo bytes", "the reduced photo");

  EXPECT_EQ(FileText(target), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "V0001234-08.jpg"));
  EXPECT_EQ(FileText(dir / "V0001234-08.jpg"), "photo bytes");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2)
      << "a temporary file was left behind";
}

TEST(FileReplaceTest, AFileThatCannotBeWrittenIsReportedByName) {
  test::TempDir dir;
  try {
    ReplaceFileContents((dir / "missing" / "V0001234-08.jpg").string(), "x", "the reduced photo");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("the reduced photo"), std::string::npos);
    EXPECT_NE(std::string(error.what()).find("V0001234-08.jpg"), std::string::npos);
  }
}

} // namespace
} // namespace orvane
