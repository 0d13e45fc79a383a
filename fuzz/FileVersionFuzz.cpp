// The version reader over any file: as a program file (its resource tree) and, the same bytes,
// as a version block (its nodes), the two halves that read what a component file holds.
#include "InputFile.h"
#include "platform/FileVersion.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using namespace orvane;

void QueryBlock(std::span<const std::uint8_t> block) {
  for (const char* path : {"\\StringFileInfo\\040c04e4\\FileVersion",
                           "\\StringFileInfo\\040904b0\\ProductName", "\\", "\\\\VarFileInfo"})
    VerQueryText(block, path);
  VerQueryTranslation(block);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QueryBlock({data, size});

  const std::string& file = fuzz::WriteInputFile(data, size);
  std::vector<std::uint8_t> block;
  const bool found = GetFileVersionInfo(file, block);
  if (GetFileVersionInfoSize(file) != (found ? block.size() : 0)) std::abort();
  if (found) QueryBlock(block);
  return 0;
}
