#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace orvane::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored; // a folder that is already gone is fine
  std::filesystem::remove_all(path_, ignored);
}

} // namespace orvane::test
