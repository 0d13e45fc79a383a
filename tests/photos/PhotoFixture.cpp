#include "PhotoFixture.h"

#include "photos/JpegCodec.h"

#include <ctime>
#include <sys/time.h>

namespace orvane::test {

void WritePhoto(const std::filesystem::path& file, int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = picture.Row(y) + 3 * x;
      pixel[0] = static_cast<std::uint8_t>(255 * x / width);
      pixel[1] = static_cast<std::uint8_t>(255 * y / height);
      pixel[2] = 128;
    }
  EncodeJpegFile(picture, file.string());
}

Bitmap HalfRedHalfBlue(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = picture.Row(y) + 3 * x;
      pixel[0] = x < width / 2 ? 255 : 0;
      pixel[2] = x < width / 2 ? 0 : 255;
    }
  return picture;
}

bool IsRed(const Bitmap& picture, int x, int y) {
  const std::uint8_t* pixel = picture.Row(y) + 3 * x;
  return pixel[0] > 200 && pixel[2] < 50;
}

bool IsBlue(const Bitmap& picture, int x, int y) {
  const std::uint8_t* pixel = picture.Row(y) + 3 * x;
  return pixel[0] < 50 && pixel[2] > 200;
}

std::vector<std::uint8_t> WithOrientation(std::vector<std::uint8_t> jpeg, int orientation) {
  const std::vector<std::uint8_t> exif = {
      'E', 'x', 'i', 'f', 0, 0,     // EXIF header
      'M', 'M', 0, 42, 0, 0, 0, 8,  // TIFF header, first IFD at 8
      0, 1,                         // one entry:
      0x01, 0x12, 0, 3, 0, 0, 0, 1, // orientation, SHORT, one value
      0, static_cast<std::uint8_t>(orientation), 0, 0,
      0, 0, 0, 0}; // no next IFD
  const std::size_t length = exif.size() + 2;
  std::vector<std::uint8_t> segment = {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8),
                                       static_cast<std::uint8_t>(length & 0xFF)};
  segment.insert(segment.end(), exif.begin(), exif.end());
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end()); // after SOI
  return jpeg;
}

void SetLocalFileTime(const std::filesystem::path& file, int year, int month, int day, int hour,
                      int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  utimes(file.c_str(), times);
}

FolderDialog::FolderDialog(std::optional<std::string> answer) : Answer(std::move(answer)) {
  InstallDesktop(this);
}

FolderDialog::~FolderDialog() {
  InstallDesktop(nullptr);
}

std::optional<std::string> FolderDialog::ChooseFolder(std::string_view title,
                                                      std::string_view initialFolder, bool) {
  Titles.emplace_back(title);
  InitialFolders.emplace_back(initialFolder);
  return Answer;
}

} // namespace orvane::test
