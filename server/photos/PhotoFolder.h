#pragma once
// The photo folder: the "www/voimages" folder of the photo FTP server, served as the photo web
// root and receiving the files posted with a photo link. Only plain file names directly inside
// it are ever read or written: a name with a folder part, a leading "." (".." included) or a NUL
// byte is refused, so no request reaches a file outside it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::server {

class PhotoFolder {
public:
  explicit PhotoFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& Path() const { return folder_; }

  // The file `name` of the folder, or nothing when the name is refused.
  std::optional<std::filesystem::path> FileFor(std::string_view name) const;

  // The contents of the regular file `name`, or nothing when there is none (symbolic links are
  // not followed) or the name is refused.
  std::optional<std::string> Read(std::string_view name) const;

  // Writes `contents` as the file `name` (replacing it, or the link of that name, never what a
  // link points to), through a fresh temporary file so that a reader never sees half a photo.
  // Throws ScriptError when the name is refused or the file can't be written.
  void Write(std::string_view name, std::string_view contents) const;

private:
  std::filesystem::path folder_;
};

// The file name of a posted file: the part after the last "/" or "\" of the client's path.
std::string_view PostedFileName(std::string_view postedName);

} // namespace orvane::server
