#pragma once
// The desktop services through Qt: the default browser, the system beep and Qt's folder
// and save dialogs. The program installs one with InstallDesktop once the QApplication exists.
#include "platform/Desktop.h"

namespace orvane {

class QtDesktop : public Desktop {
public:
  // Through xdg-open when there is one: false when it finds no opener, so that the caller can
  // do without (the printed sheets are saved instead).
  bool OpenUrl(std::string_view url) override;
  static constexpr int OpenerAnswerMs = 2000;
  void Beep() override;
  std::optional<std::string> ChooseFolder(std::string_view title, std::string_view initialFolder,
                                          bool allowNewFolder) override;
  std::optional<std::string> ChooseSaveFile(std::string_view title, std::string_view suggestedName,
                                            std::string_view filter) override;
};

} // namespace orvane
