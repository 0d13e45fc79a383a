#pragma once
// The folders the editor keeps its files in, and path joining. Paths are the system's bytes
// (UTF-8) from the environment to the call that opens the file: a folder named with a
// character that Windows-1252 lacks would no longer exist as core text. A path becomes core
// text only to be shown (PathForDisplay).
#include <string>
#include <string_view>

namespace orvane {

// The temporary folder that receives the reply files and the settings file: $TEMP when set
// (created with mode 0700, and its missing parents, when it does not exist), else a folder of
// this user only ($XDG_RUNTIME_DIR/orvane, or the user's cache folder + "/orvane"), created
// with mode 0700. The files in it have fixed names, so that folder must never be one that
// other users can write. Throws std::runtime_error when it cannot be created or made private.
std::string TempFolder();

// The "Windows folder" under which the event log lives: $Windir when set, else the user's data
// folder for Orvane ($XDG_DATA_HOME/orvane or ~/.local/share/orvane), created when missing.
std::string WindowsFolder();

// The user's configuration folder for Orvane ($XDG_CONFIG_HOME/orvane or ~/.config/orvane),
// created with mode 0700 when missing.
std::string ConfigFolder();

// The user's documents folder: $XDG_DOCUMENTS_DIR when it holds an absolute path, else
// ~/Documents; created when missing.
std::string DocumentsFolder();

// path with the home folder at its start written "~", to be shown.
std::string PathFromHome(const std::string& path);

// folder + the platform separator + name, with exactly one separator between them.
std::string JoinPath(std::string_view folder, std::string_view name);

// The login of the person at the desktop: the account's name, else $USER, else empty text.
std::string DesktopLogin();

} // namespace orvane
