#include "platform/IniFile.h"

#include "platform/FileReplace.h"
#include "text/Cp1252.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <vector>

namespace orvane {

namespace {

using Lines = std::vector<std::string>;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The section name of a "[Section]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trimmed(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return Trimmed(line.substr(1, line.size() - 2));
}

bool IsKeyLine(std::string_view line, std::string_view key) {
  const std::size_t equals = line.find('=');
  return equals != std::string_view::npos && Trimmed(line).front() != ';' &&
         SameName(Trimmed(line.substr(0, equals)), key);
}

Lines Load(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) {
    if (errno == ENOENT) return {};
    throw std::runtime_error("Cannot read the settings file " + PathForDisplay(fileName) + ": " +
                             std::strerror(errno));
  }
  Lines lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  if (file.bad())
    throw std::runtime_error("Cannot read the settings file " + PathForDisplay(fileName));
  return lines;
}

void Save(const std::string& fileName, const Lines& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  ReplaceFileContents(fileName, text, "the settings file");
}

// Index of the "[Section]" line, or none.
std::optional<std::size_t> FindSection(const Lines& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionOf(lines[i]);
    if (name && SameName(*name, section)) return i;
  }
  return std::nullopt;
}

// Index of the first line after the section that starts at sectionLine.
std::size_t SectionEnd(const Lines& lines, std::size_t sectionLine) {
  std::size_t i = sectionLine + 1;
  while (i < lines.size() && !SectionOf(lines[i]))
    ++i;
  return i;
}

std::optional<std::size_t> FindKey(const Lines& lines, std::string_view section,
                                   std::string_view key) {
  const auto start = FindSection(lines, section);
  if (!start) return std::nullopt;
  const std::size_t end = SectionEnd(lines, *start);
  for (std::size_t i = *start + 1; i < end; ++i)
    if (IsKeyLine(lines[i], key)) return i;
  return std::nullopt;
}

// A name that would read back as something else: empty, a comment, a section line.
void CheckName(std::string_view text, std::string_view forbidden, const char* what) {
  const std::string_view name = Trimmed(text);
  if (name.empty() || name.front() == ';' || name.front() == '[' ||
      text.find_first_of(forbidden) != std::string_view::npos)
    throw std::invalid_argument(std::string("A settings file cannot hold the ") + what + " \"" +
                                std::string(text) + "\"");
}

} // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
  const Lines lines = Load(fileName_);
  const auto line = FindKey(lines, section, key);
  if (!line) return std::string(defaultValue);
  const std::string_view text = lines[*line];
  return std::string(Trimmed(text.substr(text.find('=') + 1)));
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindKey(Load(fileName_), section, key).has_value();
}

bool TIniFile::SectionExists(std::string_view section) const {
  return FindSection(Load(fileName_), section).has_value();
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  CheckName(section, "]\r\n", "section");
  CheckName(key, "=\r\n", "key");
  if (value.find_first_of("\r\n") != std::string_view::npos)
    throw std::invalid_argument("A settings file cannot hold a value with a line break");
  Lines lines = Load(fileName_);
  const std::string line = std::string(Trimmed(key)) + "=" + std::string(value);
  if (const auto existing = FindKey(lines, section, key)) {
    lines[*existing] = line;
  } else if (const auto start = FindSection(lines, section)) {
    std::size_t end = SectionEnd(lines, *start);
    // Keep the new key with the others, ahead of the blank lines that part the sections.
    while (end > *start + 1 && Trimmed(lines[end - 1]).empty())
      --end;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(end), line);
  } else {
    lines.push_back("[" + std::string(Trimmed(section)) + "]");
    lines.push_back(line);
  }
  Save(fileName_, lines);
}

void TIniFile::CreateSection(std::string_view section) {
  CheckName(section, "]\r\n", "section");
  Lines lines = Load(fileName_);
  if (FindSection(lines, section)) return;
  lines.push_back("[" + std::string(Trimmed(section)) + "]");
  Save(fileName_, lines);
}

} // namespace orvane
