#pragma once
// The values the program hands to the form as its host: the server's address, the record, the
// user's concession and site, the component version check and the photo servers. Each comes,
// in this order of precedence, from the command line, the environment (ORVANE_ + the name in
// capitals, "-" as "_"), the settings file (section [Host]) or the defaults table.
#include "platform/RegionalSettings.h"

#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct HostSetting {
  std::string_view Name;    // "http-root": the option --http-root and the key http-root
  std::string_view Default; // the value when nothing sets it
  std::string_view Help;
  bool Secret = false; // never printed: --help shows neither default nor value
  bool Flag = false;   // "--name" alone on the command line sets it to 1
};

// Every host setting, with its default.
std::span<const HostSetting> HostSettingTable();

// A command line that can't be read; the message says why.
class HostSettingsError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class HostSettings {
public:
  // Reads the settings from the command line (without the program name), the environment
  // variables and the settings file: --settings FILE on the command line, else
  // SettingsFile(), which need not exist. Throws HostSettingsError for an unknown option, a
  // missing value or a --settings file that does not exist, and std::runtime_error when the
  // settings file exists but cannot be read.
  static HostSettings Read(const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment);

  // $XDG_CONFIG_HOME/orvane/orvane.ini, or ~/.config/orvane/orvane.ini.
  static std::string SettingsFile(const std::map<std::string, std::string>& environment);

  // The value of a setting of the table (UTF-8 text, as given).
  const std::string& Value(std::string_view name) const;
  // The value read as a TCP port (1 to 65535); throws HostSettingsError when it is not one.
  int PortValue(std::string_view name) const;
  // The value read as a whole number from 1 to max; throws HostSettingsError when it is not one.
  int CountValue(std::string_view name, int max) const;
  // The value read as a percentage from 0 to below 100, with "." or "," as decimal separator;
  // throws HostSettingsError when it is not one.
  double PercentValue(std::string_view name) const;
  // The value read as yes or no: 1, true, yes, on or 0, false, no, off, empty (any case); throws
  // HostSettingsError for anything else.
  bool FlagValue(std::string_view name) const;
  // settings (the locale's) with the regional values that the settings replace; throws
  // HostSettingsError for a separator that is not one character.
  RegionalSettings RegionalValues(RegionalSettings settings) const;
  bool HelpWanted() const { return HelpWanted_; }

  // The usage text of --help.
  static std::string Usage();

private:
  std::map<std::string, std::string, std::less<>> Values_;
  bool HelpWanted_ = false;
};

// The environment of this process as a map.
std::map<std::string, std::string> ProcessEnvironment();

} // namespace orvane
