#include "photos/PhotoFolder.h"

#include "ScriptError.h"
#include "text/Cp1252.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace orvane::server {
namespace {

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace

std::optional<std::filesystem::path> PhotoFolder::FileFor(std::string_view name) const {
  if (!IsPlainFileName(name)) return std::nullopt;
  return folder_ / std::filesystem::path(name);
}

std::optional<std::string> PhotoFolder::Read(std::string_view name) const {
  std::optional<std::filesystem::path> file = FileFor(name);
  std::error_code error;
  if (!file || !std::filesystem::is_regular_file(std::filesystem::symlink_status(*file, error)))
    return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary file is a fresh one of our own (O_EXCL, O_NOFOLLOW): a file or link left
// under any name in the folder is never written through. Its name begins with ".", which the
// web root never serves.
void PhotoFolder::Write(std::string_view name, std::string_view contents) const {
  std::optional<std::filesystem::path> file = FileFor(name);
  if (!file) throw ScriptError("Nom de fichier de photo refusé : « " + Cp1252ToUtf8(name) + " »");
  constexpr std::string_view kSuffix = ".partial";
  std::string partial =
      (folder_ / ("." + std::string(name) + ".XXXXXX" + std::string(kSuffix))).string();
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  int fd = mkostemps(partial.data(), static_cast<int>(kSuffix.size()), O_NOFOLLOW | O_CLOEXEC);
  bool written = fd >= 0 && fchmod(fd, 0644) == 0;
  for (std::size_t done = 0; written && done < contents.size();) {
    ssize_t count = ::write(fd, contents.data() + done, contents.size() - done);
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    if (written) done += static_cast<std::size_t>(count);
  }
  if (fd >= 0 && ::close(fd) != 0) written = false;
  if (written) std::filesystem::rename(partial, *file, error);
  if (!written || error) {
    if (fd >= 0) std::filesystem::remove(partial, error);
    throw ScriptError("Impossible d'enregistrer la photo « " + Cp1252ToUtf8(name) + " » dans " +
                      folder_.string());
  }
}

std::string_view PostedFileName(std::string_view postedName) {
  std::size_t slash = postedName.find_last_of("/\\");
  return slash == std::string_view::npos ? postedName : postedName.substr(slash + 1);
}

} // namespace orvane::server
