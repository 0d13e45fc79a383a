#include "support/FormEnvironment.h"

#include "platform/Registry.h"
#include "support/EventLogFile.h"
#include "support/FileBytes.h"

namespace orvane::test {

FormEnvironment::FormEnvironment() {
  std::filesystem::create_directories(Temp());
  std::filesystem::create_directories(Windows());
  variables_.Set("TEMP", Temp());
  variables_.Set("Windir", Windows());
  SetRegistryFile(RegistryFile().string());
}

FormEnvironment::~FormEnvironment() {
  SetRegistryFile("");
}

std::vector<std::string> FormEnvironment::LogMessages() const {
  return EventLogMessages(Windows());
}

std::optional<std::string> FormEnvironment::ReplyFile(const std::string& name) const {
  if (!std::filesystem::exists(Temp() / name)) return std::nullopt;
  return ReadFileBytes(Temp() / name);
}

} // namespace orvane::test
