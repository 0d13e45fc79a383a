#pragma once
// A decoded picture in memory: 24-bit colour, three bytes per pixel in the order red, green,
// blue, rows from top to bottom without padding. The JPEG codec, the resampler and the
// picture controls all exchange pictures in this form.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane {

struct Bitmap {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels; // Width * Height * 3 bytes

  Bitmap() = default;
  Bitmap(int width, int height)
      : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height * 3) {}

  bool Empty() const { return Width <= 0 || Height <= 0; }
  std::uint8_t* Row(int y) { return Pixels.data() + static_cast<std::size_t>(y) * Width * 3; }
  const std::uint8_t* Row(int y) const {
    return Pixels.data() + static_cast<std::size_t>(y) * Width * 3;
  }
};

} // namespace orvane
