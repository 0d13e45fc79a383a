#include "platform/Registry.h"

#include "platform/Folders.h"
#include "text/Cp1252.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace orvane {

namespace {

constexpr std::string_view IntegerPrefix = "dword:";

std::string& RegistryFileOverride() {
  static std::string fileName;
  return fileName;
}

// "\A\B" for any of "A\B", "\A\B\", "\\A\\B": the section name of a key path.
std::string KeySection(std::string_view key) {
  std::string section;
  std::size_t i = 0;
  while (i < key.size()) {
    while (i < key.size() && key[i] == '\\')
      ++i;
    const std::size_t end = std::min(key.find('\\', i), key.size());
    if (end > i) section += "\\" + std::string(key.substr(i, end - i));
    i = end;
  }
  return section.empty() ? "\\" : section;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\n') {
      quoted += "\\n";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::optional<std::string> Unquoted(std::string_view text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  std::string value;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    char c = text[i];
    if (c == '\\') {
      if (i + 2 >= text.size()) return std::nullopt;
      c = text[++i];
      if (c == 'r')
        c = '\r';
      else if (c == 'n')
        c = '\n';
      else if (c != '\\' && c != '"')
        return std::nullopt;
    }
    value += c;
  }
  return value;
}

std::optional<int> Dword(std::string_view text) {
  if (text.substr(0, IntegerPrefix.size()) != IntegerPrefix) return std::nullopt;
  const std::string_view digits = text.substr(IntegerPrefix.size());
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return static_cast<int>(value);
}

} // namespace

std::string RegistryFile() {
  if (!RegistryFileOverride().empty()) return RegistryFileOverride();
  return JoinPath(ConfigFolder(), "registry.ini");
}

void SetRegistryFile(std::string fileName) {
  RegistryFileOverride() = std::move(fileName);
}

TRegistry::TRegistry() : TRegistry(RegistryFile()) {}

TRegistry::TRegistry(std::string fileName) : file_(std::move(fileName)), currentKey_("\\") {}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
  const std::string section = KeySection(key);
  if (!file_.SectionExists(section)) {
    if (!canCreate) return false;
    file_.CreateSection(section);
  }
  currentKey_ = section;
  return true;
}

bool TRegistry::ValueExists(std::string_view name) const {
  return file_.ValueExists(currentKey_, name);
}

int TRegistry::ReadInteger(std::string_view name) const {
  if (!ValueExists(name)) Fail(name, "is missing");
  const auto value = Dword(file_.ReadString(currentKey_, name, ""));
  if (!value) Fail(name, "is not an integer");
  return *value;
}

std::string TRegistry::ReadString(std::string_view name) const {
  if (!ValueExists(name)) return "";
  const auto value = Unquoted(file_.ReadString(currentKey_, name, ""));
  if (!value) Fail(name, "is not a text");
  return *value;
}

void TRegistry::WriteInteger(std::string_view name, int value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value));
  file_.WriteString(currentKey_, name, std::string(IntegerPrefix) + digits);
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
  file_.WriteString(currentKey_, name, Quoted(value));
}

void TRegistry::Fail(std::string_view name, std::string_view problem) const {
  throw RegistryError("The registry value \"" + std::string(name) + "\" of " + currentKey_ + " " +
                      std::string(problem) + " (" + PathForDisplay(file_.FileName()) + ")");
}

} // namespace orvane
