#include "app/HostSettings.h"

#include "platform/IniFile.h"
#include "platform/RegionalSettings.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <unistd.h>

extern char** environ;

namespace orvane {
namespace {

constexpr std::string_view SettingsSection = "Host";

// The photo server's account is the one the photo web folder is published with; sites that
// use another set it in the settings file or the environment.
constexpr HostSetting Table[] = {
    {"http-root", "http://localhost:8080/orvane/",
     "base URL of the server scripts, ending where a script name follows"},
    {"id", "", "identifier (idTVO) of the record to open"},
    {"concession", "", "the user's concession code"},
    {"site", "", "the user's site code"},
    {"photo-web-root", "http://localhost:8080/voimages/", "web address of the photo folder"},
    {"component-file", "", "file name of the installed component (for the version label)"},
    {"expected-version", "", "version the component should carry, as 1,2,3,4"},
    {"ftp-host", "localhost", "photo FTP server host"},
    {"ftp-port", "21", "photo FTP server port"},
    {"ftp-user", "fotovault", "photo FTP server user"},
    // On the command line the password is visible to every user of the machine.
    {"ftp-password", "7KwpsRbV", "photo FTP server password (better: ORVANE_FTP_PASSWORD)", true},
    {"vat-rate", "19.6", "VAT rate in percent on the margin of a used vehicle"},
    {"max-reply-mb", "64", "largest reply of the server accepted, in megabytes"},
    {"request-timeout", "60", "longest a request to the server may take, in seconds"},
    // Empty: as the user's locale has it.
    {"decimal-separator", "", "decimal separator of numbers, instead of the locale's"},
    {"date-separator", "", "date separator, instead of the locale's"},
    {"short-date-format", "", "short date format (as dd/mm/yyyy), instead of the locale's"},
    {"long-time-format", "", "long time format (as hh:nn:ss), instead of the locale's"},
    // The developer's labels: control names, URLs, statements and the component version.
    {"debug", "0", "show the developer's labels under the pages (--debug alone: 1)", false, true},
};

const HostSetting* FindSetting(std::string_view name) {
  for (const HostSetting& setting : Table)
    if (setting.Name == name) return &setting;
  return nullptr;
}

std::string EnvironmentName(std::string_view name) {
  std::string variable = "ORVANE_";
  for (char c : name)
    variable += c == '-' ? '_' : static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return variable;
}

std::string Lookup(const std::map<std::string, std::string>& environment, const std::string& name) {
  const auto found = environment.find(name);
  return found == environment.end() ? std::string() : found->second;
}

// The command line's options as name -> value; "--name value" and "--name=value" both work.
std::map<std::string, std::string, std::less<>>
ParseArguments(const std::vector<std::string>& arguments, bool& helpWanted) {
  std::map<std::string, std::string, std::less<>> options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      helpWanted = true;
      continue;
    }
    // Not echoed: a stray argument is often a value meant for an option, the password too.
    if (argument.rfind("--", 0) != 0)
      throw HostSettingsError("argument " + std::to_string(i + 1) +
                              " is no option: options begin with \"--\" (see --help)");
    std::string name = argument.substr(2);
    const auto equals = name.find('=');
    std::string value = equals == std::string::npos ? std::string() : name.substr(equals + 1);
    if (equals != std::string::npos) name.resize(equals);
    // Known first: an unknown option at the end has no value either, but that is not its fault.
    const HostSetting* setting = FindSetting(name);
    if (name != "settings" && !setting)
      throw HostSettingsError("unknown option --" + name + " (see --help)");
    if (equals == std::string::npos && setting && setting->Flag) {
      value = "1";
    } else if (equals == std::string::npos) {
      if (i + 1 >= arguments.size()) throw HostSettingsError("option --" + name + " needs a value");
      value = arguments[++i];
    }
    options[name] = value;
  }
  return options;
}

} // namespace

std::span<const HostSetting> HostSettingTable() {
  return Table;
}

std::string HostSettings::SettingsFile(const std::map<std::string, std::string>& environment) {
  std::string folder = Lookup(environment, "XDG_CONFIG_HOME");
  if (folder.empty()) folder = Lookup(environment, "HOME") + "/.config";
  return folder + "/orvane/orvane.ini";
}

HostSettings HostSettings::Read(const std::vector<std::string>& arguments,
                                const std::map<std::string, std::string>& environment) {
  HostSettings settings;
  const auto options = ParseArguments(arguments, settings.HelpWanted_);
  const auto settingsFile = options.find("settings");
  if (settingsFile != options.end() && !std::filesystem::exists(settingsFile->second))
    throw HostSettingsError("no settings file " + settingsFile->second);
  const TIniFile file(settingsFile != options.end() ? settingsFile->second
                                                    : SettingsFile(environment));
  for (const HostSetting& setting : Table) {
    const std::string name(setting.Name);
    std::string value = file.ReadString(SettingsSection, name, setting.Default);
    if (const auto variable = environment.find(EnvironmentName(name));
        variable != environment.end())
      value = variable->second;
    if (const auto option = options.find(name); option != options.end()) value = option->second;
    settings.Values_[name] = value;
  }
  return settings;
}

const std::string& HostSettings::Value(std::string_view name) const {
  const auto found = Values_.find(name);
  if (found == Values_.end()) throw std::out_of_range("no host setting " + std::string(name));
  return found->second;
}

int HostSettings::PortValue(std::string_view name) const {
  const std::string& text = Value(name);
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || port < 1 ||
      port > 65535)
    throw HostSettingsError(std::string(name) + " '" + text + "' is not a port number");
  return port;
}

int HostSettings::CountValue(std::string_view name, int max) const {
  const std::string& text = Value(name);
  int count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || count < 1 ||
      count > max)
    throw HostSettingsError(std::string(name) + " '" + text + "' is not a number from 1 to " +
                            std::to_string(max));
  return count;
}

double HostSettings::PercentValue(std::string_view name) const {
  const std::string& text = Value(name);
  const auto percent = StrToFloatAnySeparator(text);
  if (!percent || *percent < 0 || *percent >= 100)
    throw HostSettingsError(std::string(name) + " '" + text + "' is not a percentage");
  return *percent;
}

bool HostSettings::FlagValue(std::string_view name) const {
  std::string text = Value(name);
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
  if (text.empty() || text == "0" || text == "false" || text == "no" || text == "off") return false;
  throw HostSettingsError(std::string(name) + " '" + Value(name) + "' is neither 1 nor 0");
}

RegionalSettings HostSettings::RegionalValues(RegionalSettings settings) const {
  auto separator = [this](std::string_view name, char& field) {
    const std::string text = Utf8ToCp1252(Value(name));
    if (text.empty()) return;
    if (text.size() != 1)
      throw HostSettingsError(std::string(name) + " '" + Value(name) + "' is not one character");
    field = text.front();
  };
  auto format = [this](std::string_view name, std::string& field) {
    if (!Value(name).empty()) field = Utf8ToCp1252(Value(name));
  };
  separator("decimal-separator", settings.DecimalSeparator);
  separator("date-separator", settings.DateSeparator);
  format("short-date-format", settings.ShortDateFormat);
  format("long-time-format", settings.LongTimeFormat);
  return settings;
}

std::string HostSettings::Usage() {
  std::string usage = "Usage: orvane [OPTION...]\n"
                      "Opens the stock record editor as the host of its form.\n\n"
                      "  --settings FILE           settings file (default "
                      "$XDG_CONFIG_HOME/orvane/orvane.ini)\n";
  for (const HostSetting& setting : Table) {
    std::string option = "  --" + std::string(setting.Name) + (setting.Flag ? "" : " VALUE");
    option.resize(std::max<std::size_t>(option.size() + 1, 28), ' ');
    usage += option + std::string(setting.Help);
    if (!setting.Secret && !setting.Default.empty())
      usage += " [" + std::string(setting.Default) + "]";
    usage += "\n";
  }
  usage += "  --help                    this text\n\n"
           "Each value may also be set in the environment as ORVANE_NAME (--http-root as\n"
           "ORVANE_HTTP_ROOT) or in the settings file's [Host] section as name=value; the\n"
           "command line wins over the environment, which wins over the settings file.\n";
  return usage;
}

std::map<std::string, std::string> ProcessEnvironment() {
  std::map<std::string, std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    const auto equals = text.find('=');
    if (equals != std::string_view::npos)
      environment.emplace(text.substr(0, equals), text.substr(equals + 1));
  }
  return environment;
}

} // namespace orvane
