#pragma once
// The user's registry: keys (paths such as "\Software\Microsoft\Windows\CurrentVersion\Internet
// Settings", all below the current user's root) holding named integer and text values.
//
// It is kept in a per-user settings file (RegistryFile) in the form of TIniFile: one section
// per key, named by its path with a leading "\", one line per value, written as in a .reg file:
//   [\Software\Microsoft\Windows\CurrentVersion\Internet Settings]
//   ProxyEnable=dword:00000001
//   ProxyServer="proxy.example:8080"
// An integer is "dword:" and up to eight hexadecimal digits (its 32 bits); a text is between
// double quotes, with \\, \", \r and \n standing for a backslash, a quote and the line breaks.
// Key paths and value names compare without regard to the case of a to z.
#include "platform/IniFile.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane {

// A value that is missing, or not of the type asked for.
class RegistryError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The per-user registry file: $XDG_CONFIG_HOME/orvane/registry.ini (or ~/.config/...), unless
// SetRegistryFile named another.
std::string RegistryFile();
// Points the registry at another file (tests); an empty name restores the per-user file.
void SetRegistryFile(std::string fileName);

class TRegistry {
public:
  // The registry of RegistryFile() at the time of the call; its root key is open.
  TRegistry();
  explicit TRegistry(std::string fileName);

  // Makes key the current key. A missing key is created when canCreate is set (and then
  // exists in the file); otherwise the result is false and the current key stays.
  bool OpenKey(std::string_view key, bool canCreate);
  const std::string& CurrentPath() const { return currentKey_; }

  bool ValueExists(std::string_view name) const;
  // Throws RegistryError when the value is missing or is not an integer.
  int ReadInteger(std::string_view name) const;
  // The text value; empty when it is missing. Throws RegistryError when it is not a text.
  std::string ReadString(std::string_view name) const;

  void WriteInteger(std::string_view name, int value);
  void WriteString(std::string_view name, std::string_view value);

private:
  [[noreturn]] void Fail(std::string_view name, std::string_view problem) const;

  TIniFile file_;
  std::string currentKey_;
};

} // namespace orvane
