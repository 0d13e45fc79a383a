#pragma once
// Colours as the layout writes them: a TColor is 0x00BBGGRR for a plain colour, or a
// system colour (high byte 0xFF, low byte the index of the system colour) that the view
// resolves from its palette, or clDefault for "the kind's usual colour".
#include <cstdint>

namespace orvane {

using TColor = std::int32_t;

constexpr TColor RGBColor(int red, int green, int blue) {
  return static_cast<TColor>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}
constexpr int ColorRed(TColor color) {
  return color & 0xFF;
}
constexpr int ColorGreen(TColor color) {
  return (color >> 8) & 0xFF;
}
constexpr int ColorBlue(TColor color) {
  return (color >> 16) & 0xFF;
}

namespace detail {
constexpr TColor SystemColor(int index) {
  return static_cast<TColor>(0xFF000000u | index);
}
} // namespace detail

constexpr bool IsSystemColor(TColor color) {
  return (static_cast<std::uint32_t>(color) & 0xFF000000u) == 0xFF000000u;
}
constexpr int SystemColorIndex(TColor color) {
  return color & 0xFF;
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clGreen = RGBColor(0, 128, 0);
constexpr TColor clBlue = RGBColor(0, 0, 255);
constexpr TColor clNavy = RGBColor(0, 0, 128);
constexpr TColor clGray = RGBColor(128, 128, 128);

// The system colours, numbered as the Windows colour indexes.
constexpr TColor clInactiveCaption = detail::SystemColor(3);
constexpr TColor clMenu = detail::SystemColor(4);
constexpr TColor clWindow = detail::SystemColor(5);
constexpr TColor clWindowText = detail::SystemColor(8);
constexpr TColor clInactiveBorder = detail::SystemColor(11);
constexpr TColor clHighlight = detail::SystemColor(13);
constexpr TColor clHighlightText = detail::SystemColor(14);
constexpr TColor clBtnFace = detail::SystemColor(15);
constexpr TColor clGrayText = detail::SystemColor(17);
constexpr TColor clBtnText = detail::SystemColor(18);
constexpr TColor clInactiveCaptionText = detail::SystemColor(19);
constexpr TColor cl3DLight = detail::SystemColor(22);
constexpr TColor clInfoText = detail::SystemColor(23);
constexpr TColor clInfoBk = detail::SystemColor(24);
constexpr TColor clMenuBar = detail::SystemColor(30);

// Not a colour: the control keeps the usual colour of its kind.
constexpr TColor clDefault = 0x20000000;

} // namespace orvane
