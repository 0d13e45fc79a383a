// The settings file over any text: reading must not fail on a file that could be read, and a
// written value reads back while every other value stays as it was.
#include "InputFile.h"
#include "platform/IniFile.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Setting {
  std::string_view Section;
  std::string_view Key;
};

// Six different settings as the editor names them; some share a section written in another case.
constexpr std::array<Setting, 6> Settings{{
    {"Host", "http-root"},
    {"host", "ID"},
    {"Options", "PathImages"},
    {"\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", "ProxyEnable"},
    {"\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", "ProxyServer"},
    {"OPTIONS", "Size"},
}};

// Each setting's value, none when it is missing (and then reading it gives the default).
std::array<std::optional<std::string>, Settings.size()> ReadAll(const orvane::TIniFile& ini) {
  std::array<std::optional<std::string>, Settings.size()> values;
  for (std::size_t i = 0; i < Settings.size(); ++i) {
    const auto [section, key] = Settings[i];
    if (!ini.ValueExists(section, key)) {
      if (ini.ReadString(section, key, "default") != "default") std::abort();
    } else {
      if (!ini.SectionExists(section)) std::abort();
      values[i] = ini.ReadString(section, key, "");
    }
  }
  return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvane::TIniFile ini(orvane::fuzz::WriteInputFile(data, size));
  const auto before = ReadAll(ini);

  // The input's size picks the setting written, so that each is tried.
  const std::size_t written = size % Settings.size();
  const std::string value = "written " + std::to_string(size);
  ini.WriteString(Settings[written].Section, Settings[written].Key, value);
  const auto after = ReadAll(ini);
  for (std::size_t i = 0; i < Settings.size(); ++i)
    if (after[i] != (i == written ? value : before[i])) std::abort();
  return 0;
}
