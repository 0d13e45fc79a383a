#include "app/DisplayCheck.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace orvane {
namespace {

// Qt reads these only with their value in the next argument.
constexpr std::string_view QtDisplayOptions[] = {"-platform", "--platform", "-display",
                                                 "--display"};

bool IsSet(const std::map<std::string, std::string>& environment, const std::string& name) {
  const auto found = environment.find(name);
  return found != environment.end() && !found->second.empty();
}

} // namespace

bool DisplayChosen(const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& environment) {
  if (IsSet(environment, "DISPLAY") || IsSet(environment, "WAYLAND_DISPLAY") ||
      IsSet(environment, "QT_QPA_PLATFORM"))
    return true;
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
    if (std::ranges::find(QtDisplayOptions, std::string_view(arguments[i])) !=
        std::end(QtDisplayOptions))
      return true;
  return false;
}

} // namespace orvane
