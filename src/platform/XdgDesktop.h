#pragma once
// The desktop of a process without GUI: URLs go to xdg-open, the beep and the folder dialog
// have nothing to show.
#include "platform/Desktop.h"

namespace orvane {

class XdgDesktop : public Desktop {
public:
  // Starts xdg-open (found on PATH) with url, converted to UTF-8, as its one argument; no shell
  // sees the URL, so its ";", "&" and blanks stay part of it. Does not wait for the browser.
  bool OpenUrl(std::string_view url) override;
  void Beep() override;
  // There is no dialog to show: always none.
  std::optional<std::string> ChooseFolder(std::string_view title, std::string_view initialFolder,
                                          bool allowNewFolder) override;
};

} // namespace orvane
