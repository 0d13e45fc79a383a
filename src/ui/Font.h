#pragma once
// A control's font: family name, height in the layout's convention (negative: character
// height in pixels, as "-11" for 8 points), colour and style.
#include <string>

#include "ui/Color.h"

namespace orvane {

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
// A set of TFontStyle flags; 0 is the plain style.
using TFontStyles = unsigned;

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TColor Color = clWindowText;
  TFontStyles Style = 0;

  bool operator==(const TFont&) const = default;
};

} // namespace orvane
