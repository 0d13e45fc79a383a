#pragma once
// The pictures the form draws itself: the splash banner, the no-photo placeholder, the cost
// grid's row icons and the buttons' fallback when the desktop's icon theme has no picture.
#include "ui/Bitmap.h"

#include <cstdint>
#include <vector>

namespace orvane {

// 545 x 81: a blue banner with a car's outline.
Bitmap SplashPicture();
// 41 x 33: a grey frame crossed out, shown where a vehicle has no photo.
Bitmap NoPhotoPicture();
// The 23 icons of 16 x 16 of the cost grid: 0 a red cross (a loaded row, click to delete),
// 1 a green plus (the new-entry row), then coloured dots.
std::vector<Bitmap> CostRowIcons();

struct Rgb {
  std::uint8_t Red, Green, Blue;
};
// A size x size disc of colour on a light background: a button's picture when the icon theme
// has none.
Bitmap FallbackButtonPicture(int size, Rgb colour);

} // namespace orvane
