#pragma once
// Pictures of the buttons from the desktop's icon theme (Adwaita), laid on the buttons' face
// colour, for TAxOrvane::ShowThemeIcons. Needs the QApplication.
#include "ui/Bitmap.h"

#include <string_view>

namespace orvane {

// The named icon in at most size x size pixels, or an empty bitmap when the theme has none.
Bitmap LoadThemeIcon(std::string_view iconName, int size);

} // namespace orvane
