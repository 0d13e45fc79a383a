#pragma once
// For the readers that take a file name: each input goes into one temporary file of the process
// (in $TMPDIR, else /tmp), rewritten for every input and removed when the process ends.
#include <cstddef>
#include <cstdint>
#include <string>

namespace orvane::fuzz {

// The path of the file, which now holds exactly these bytes.
const std::string& WriteInputFile(const std::uint8_t* data, std::size_t size);

} // namespace orvane::fuzz
