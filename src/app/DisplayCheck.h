#pragma once
// Whether Qt has somewhere to show the window. Without a display and without a platform chosen,
// Qt would abort inside its platform plugin with a message about reinstalling; the program
// tells the user what is missing instead.
#include <map>
#include <string>
#include <vector>

namespace orvane {

// True when the environment names an X or Wayland display, or when a Qt platform or display
// is chosen: QT_QPA_PLATFORM, or -platform NAME / -display NAME among the arguments (Qt takes
// "--platform" and "--display" as well).
bool DisplayChosen(const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& environment);

} // namespace orvane
