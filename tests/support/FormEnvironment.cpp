#include "support/FormEnvironment.h"

#include "platform/Registry.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace orvane::test {
namespace {

std::optional<std::string> Replace(const char* name, const std::filesystem::path& value) {
  std::optional<std::string> old;
  if (const char* current = std::getenv(name)) old = current;
  setenv(name, value.c_str(), 1);
  return old;
}

void Restore(const char* name, const std::optional<std::string>& old) {
  if (old)
    setenv(name, old->c_str(), 1);
  else
    unsetenv(name);
}

} // namespace

FormEnvironment::FormEnvironment() {
  std::filesystem::create_directories(Temp());
  std::filesystem::create_directories(Windows());
  oldTemp_ = Replace("TEMP", Temp());
  oldWindir_ = Replace("Windir", Windows());
  SetRegistryFile(RegistryFile().string());
}

FormEnvironment::~FormEnvironment() {
  SetRegistryFile("");
  Restore("TEMP", oldTemp_);
  Restore("Windir", oldWindir_);
}

std::vector<std::string> FormEnvironment::LogMessages() const {
  std::ifstream log(Windows() / "TEMP" / "TAXOrvane.log", std::ios::binary);
  std::vector<std::string> messages;
  for (std::string line; std::getline(log, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto separator = line.find(" - ");
    messages.push_back(separator == std::string::npos ? line : line.substr(separator + 3));
  }
  return messages;
}

std::optional<std::string> FormEnvironment::ReplyFile(const std::string& name) const {
  std::ifstream file(Temp() / name, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

} // namespace orvane::test
