#include "platform/Folders.h"

#include "text/Cp1252.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane {

namespace {

constexpr char Separator = '/';

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  const passwd* user = getpwuid(getuid());
  if (user && user->pw_dir) return user->pw_dir;
  throw std::runtime_error("Cannot find the home folder of the current user");
}

// $VARIABLE when it holds an absolute path, else the home folder + fallback (XDG rules).
std::string XdgFolder(const char* variable, std::string_view fallback) {
  std::string folder = Environment(variable);
  if (!folder.empty() && folder.front() == Separator) return folder;
  return JoinPath(HomeFolder(), fallback);
}

[[noreturn]] void ThrowFolderError(const std::string& what, const std::string& folder, int error) {
  throw std::runtime_error(what + " " + PathForDisplay(folder) + ": " + std::strerror(error));
}

// Creates folder and its missing parents (parents with mode 0700 too, as XDG asks).
void CreateFolders(const std::string& folder) {
  for (std::size_t end = folder.find(Separator, 1);; end = folder.find(Separator, end + 1)) {
    std::string part = folder.substr(0, end);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      ThrowFolderError("Cannot create the folder", part, errno);
    if (end == std::string::npos) break;
  }
  // mkdir also says EEXIST for a file of that name.
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) ThrowFolderError("Cannot read the folder", folder, errno);
  if (!S_ISDIR(status.st_mode)) ThrowFolderError("Cannot create the folder", folder, ENOTDIR);
}

// Creates folder with mode 0700, or checks that the existing one is a real folder (not a
// link) owned by this user, and takes away any access of other users.
std::string PrivateFolder(const std::string& folder) {
  CreateFolders(folder);
  struct stat status {};
  if (lstat(folder.c_str(), &status) != 0)
    ThrowFolderError("Cannot read the folder", folder, errno);
  if (!S_ISDIR(status.st_mode) || status.st_uid != getuid())
    throw std::runtime_error("The folder " + PathForDisplay(folder) +
                             " is not a folder of the current user");
  if ((status.st_mode & 0077) != 0 && chmod(folder.c_str(), 0700) != 0)
    ThrowFolderError("Cannot make the folder private", folder, errno);
  return folder;
}

} // namespace

std::string TempFolder() {
  std::string temp = Environment("TEMP");
  if (!temp.empty()) {
    // A missing folder would only make every reply file fail to be written.
    CreateFolders(temp);
    return temp;
  }
  std::string runtime = Environment("XDG_RUNTIME_DIR");
  if (!runtime.empty() && runtime.front() == Separator)
    return PrivateFolder(JoinPath(runtime, "orvane"));
  return PrivateFolder(JoinPath(XdgFolder("XDG_CACHE_HOME", ".cache"), "orvane"));
}

std::string WindowsFolder() {
  std::string windir = Environment("Windir");
  if (!windir.empty()) return windir;
  std::string folder = JoinPath(XdgFolder("XDG_DATA_HOME", ".local/share"), "orvane");
  CreateFolders(folder);
  return folder;
}

std::string ConfigFolder() {
  std::string folder = JoinPath(XdgFolder("XDG_CONFIG_HOME", ".config"), "orvane");
  CreateFolders(folder);
  return folder;
}

std::string DocumentsFolder() {
  std::string folder = XdgFolder("XDG_DOCUMENTS_DIR", "Documents");
  CreateFolders(folder);
  return folder;
}

std::string PathFromHome(const std::string& path) {
  const std::string home = HomeFolder();
  if (home.size() > 1 && path.starts_with(home) &&
      (path.size() == home.size() || path[home.size()] == Separator))
    return "~" + path.substr(home.size());
  return path;
}

std::string DesktopLogin() {
  const passwd* user = getpwuid(getuid());
  if (user && user->pw_name && *user->pw_name) return user->pw_name;
  return Environment("USER");
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  while (!name.empty() && name.front() == Separator)
    name.remove_prefix(1);
  std::string path(folder);
  while (path.size() > 1 && path.back() == Separator)
    path.pop_back();
  if (path.back() != Separator) path += Separator;
  return path + std::string(name);
}

} // namespace orvane
