#pragma once
// A settings file in the INI form: "[Section]" lines, "Key=Value" lines under them, lines
// starting with ";" kept as comments. Names of sections and keys compare without regard to the
// case of a to z; blanks around names and values are ignored. The file holds Windows-1252 bytes
// (core text as it is) and CR LF line ends; lines ended by LF alone read as well.
//
// Like the Windows profile functions, every call reads the file afresh and every write saves it
// at once, so two objects on one file never see stale values. A save replaces the file in one
// step (a new file renamed over it), so an interrupted save never leaves half a file.
#include <string>
#include <string_view>

namespace orvane {

class TIniFile {
public:
  // fileName is in the system's bytes (see platform/Folders.h); the file need not exist.
  explicit TIniFile(std::string fileName);

  const std::string& FileName() const { return fileName_; }

  // The value of Key in Section, or defaultValue when the file, the section or the key is
  // missing. Throws std::runtime_error when the file exists but cannot be read.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  bool SectionExists(std::string_view section) const;

  // Sets Key in Section, adding the section at the end of the file and the key at the end of
  // its section when missing. Throws std::invalid_argument for a name or value that the form
  // cannot hold (line breaks, "=" in a key, "]" in a section, empty names, names starting
  // with ";" or "[") and
  // std::runtime_error when the file cannot be written.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // Adds an empty section when it is missing.
  void CreateSection(std::string_view section);

private:
  std::string fileName_;
};

} // namespace orvane
