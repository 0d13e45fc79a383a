#pragma once
// A desktop that records what the editor asks of it, installed for as long as it lives.
#include "platform/Desktop.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::test {

class RecordingDesktop : public Desktop {
public:
  RecordingDesktop() { InstallDesktop(this); }
  ~RecordingDesktop() override { InstallDesktop(nullptr); }
  RecordingDesktop(const RecordingDesktop&) = delete;
  RecordingDesktop& operator=(const RecordingDesktop&) = delete;

  bool OpenUrl(std::string_view url) override {
    urls.emplace_back(url);
    return opens;
  }
  void Beep() override { ++beeps; }
  // Chooses the folder the dialog starts from.
  std::optional<std::string> ChooseFolder(std::string_view, std::string_view initial,
                                          bool) override {
    return std::string(initial);
  }
  // Answers saveFile, and keeps the name offered.
  std::optional<std::string> ChooseSaveFile(std::string_view, std::string_view suggestedName,
                                            std::string_view) override {
    savesOffered.emplace_back(suggestedName);
    return saveFile;
  }

  std::vector<std::string> urls;
  int beeps = 0;
  bool opens = true;                   // what OpenUrl answers
  std::optional<std::string> saveFile; // what ChooseSaveFile answers
  std::vector<std::string> savesOffered;
};

} // namespace orvane::test
