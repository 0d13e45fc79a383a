#include "text/TextTools.h"

#include "text/Cp1252.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace orvane {

std::string ReadWholeFile(const std::string& fileName) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"),
                                                             &std::fclose);
  if (!file)
    throw std::system_error(errno, std::generic_category(),
                            "cannot open " + PathForDisplay(fileName));
  std::string content;
  // Sized once for what the file holds now: growing by doubling would copy large files a few
  // times over and map fresh memory each time. The loop still reads whatever is there.
  std::error_code sizeError;
  if (const std::uintmax_t size = std::filesystem::file_size(fileName, sizeError); !sizeError)
    content.reserve(static_cast<std::size_t>(size));
  char chunk[65536];
  std::size_t count;
  while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
    content.append(chunk, count);
  if (std::ferror(file.get()))
    throw std::system_error(errno, std::generic_category(),
                            "cannot read " + PathForDisplay(fileName));
  return content;
}

std::string LoadTextFile(const std::string& fileName) {
  const std::string file = ReadWholeFile(fileName);
  const std::string_view content = std::string_view(file).substr(0, file.find('\0'));
  std::string text;
  text.reserve(content.size() + content.size() / 32 + 2);
  std::size_t lineStart = 0;
  while (lineStart < content.size()) {
    auto lineEnd = content.find_first_of("\r\n", lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = content.size();
    text.append(content.substr(lineStart, lineEnd - lineStart)).append("\r\n");
    lineStart = lineEnd;
    if (lineStart < content.size() && content[lineStart] == '\r') ++lineStart;
    if (lineStart < content.size() && content[lineStart] == '\n') ++lineStart;
  }
  return text;
}

std::string ListField(std::string_view text, int index) {
  if (index < 1) return {};
  std::size_t fieldStart = 0;
  for (int field = 1; field < index; ++field) {
    const auto separator = text.find(';', fieldStart);
    if (separator == std::string_view::npos) return {};
    fieldStart = separator + 1;
  }
  const auto fieldEnd = text.find(';', fieldStart);
  return std::string(text.substr(fieldStart, fieldEnd - fieldStart));
}

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

} // namespace orvane
