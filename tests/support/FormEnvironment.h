#pragma once
// A fresh temporary folder ($TEMP, the reply files), Windows folder ($Windir, the event log and
// the component file) and registry file for one test of the form, restored afterwards.
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::test {

class FormEnvironment {
public:
  FormEnvironment();
  ~FormEnvironment();
  FormEnvironment(const FormEnvironment&) = delete;
  FormEnvironment& operator=(const FormEnvironment&) = delete;

  std::filesystem::path Temp() const { return folder_ / "temp"; }
  std::filesystem::path Windows() const { return folder_ / "windows"; }
  std::filesystem::path RegistryFile() const { return folder_ / "registry.ini"; }
  // The event log's lines, without their date and time.
  std::vector<std::string> LogMessages() const;
  // The whole of a reply file of the temporary folder, or none when it does not exist.
  std::optional<std::string> ReplyFile(const std::string& name) const;

private:
  TempDir folder_;
  ScopedEnvironment variables_;
};

} // namespace orvane::test
