#pragma once
// What the photo tests share: real JPEG files in a local folder, file dates set as a camera's
// card gives them, and a folder dialog that answers as the test says.
#include "platform/Desktop.h"
#include "ui/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane::test {

// A photograph of width x height (a colour gradient) written as a JPEG file.
void WritePhoto(const std::filesystem::path& file, int width = 160, int height = 120);

// The left half red, the right half blue.
Bitmap HalfRedHalfBlue(int width, int height);
bool IsRed(const Bitmap& picture, int x, int y);
bool IsBlue(const Bitmap& picture, int x, int y);

// jpeg with an EXIF segment holding only the orientation tag, written big-endian as a camera
// may write it.
std::vector<std::uint8_t> WithOrientation(std::vector<std::uint8_t> jpeg, int orientation);

// Sets the last-write time of file to the local date and time given.
void SetLocalFileTime(const std::filesystem::path& file, int year, int month, int day, int hour,
                      int minute, int second);

// The folder dialog of the desktop while it lives: answers Answer (none: the user cancels) and
// records the initial folders it was opened with.
class FolderDialog : public Desktop {
public:
  explicit FolderDialog(std::optional<std::string> answer);
  ~FolderDialog() override;
  FolderDialog(const FolderDialog&) = delete;
  FolderDialog& operator=(const FolderDialog&) = delete;

  bool OpenUrl(std::string_view) override { return false; }
  void Beep() override {}
  std::optional<std::string> ChooseFolder(std::string_view title, std::string_view initialFolder,
                                          bool allowNewFolder) override;

  std::optional<std::string> Answer;
  std::vector<std::string> Titles, InitialFolders;
};

} // namespace orvane::test
