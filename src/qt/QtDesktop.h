#pragma once
// The desktop services through Qt: the default browser, the system beep and Qt's folder
// and save dialogs. The program installs one with InstallDesktop once the QApplication exists.
#include "platform/Desktop.h"

namespace orvane {

class QtDesktop : public Desktop {
public:
  bool OpenUrl(std::string_view url) override;
  void Beep() override;
  std::optional<std::string> ChooseFolder(std::string_view title, std::string_view initialFolder,
                                          bool allowNewFolder) override;
  std::optional<std::string> ChooseSaveFile(std::string_view title, std::string_view suggestedName,
                                            std::string_view filter) override;
};

} // namespace orvane
