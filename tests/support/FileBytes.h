#pragma once
// Whole files as bytes, for arranging and checking what the code under test reads and writes.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace orvane::test {

// The bytes of file; none when it can't be read.
std::string ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);
void WriteFileBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

} // namespace orvane::test
