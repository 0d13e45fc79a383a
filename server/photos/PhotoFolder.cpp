#include "photos/PhotoFolder.h"

#include "ScriptError.h"
#include "text/Cp1252.h"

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

void PhotoFolder::Write(std::string_view name, std::string_view contents) const {
  std::optional<std::filesystem::path> file = FileFor(name);
  if (!file) throw ScriptError("Nom de fichier de photo refusé : « " + Cp1252ToUtf8(name) + " »");
  std::filesystem::path partial = *file;
  partial += ".partial";
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.close();
    if (!out) error = std::make_error_code(std::errc::io_error);
  }
  if (!error) std::filesystem::rename(partial, *file, error);
  if (error) {
    std::filesystem::remove(partial, error);
    throw ScriptError("Impossible d'enregistrer la photo « " + Cp1252ToUtf8(name) + " » dans " +
                      folder_.string());
  }
}

std::string_view PostedFileName(std::string_view postedName) {
  std::size_t slash = postedName.find_last_of("/\\");
  return slash == std::string_view::npos ? postedName : postedName.substr(slash + 1);
}

} // namespace orvane::server
