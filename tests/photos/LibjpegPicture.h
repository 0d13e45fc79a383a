#pragma once
// JPEG files of layouts that our encoder does not produce (grayscale, CMYK, other chroma
// sampling, restart markers, progressive or arithmetic coding), written with libjpeg directly.
#include <cstdint>
#include <vector>

#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>

namespace orvane::test {

struct LibjpegLayout {
  J_COLOR_SPACE Space = JCS_RGB;
  int Components = 3;
  bool Progressive = false;
  int Width = 40;
  int Height = 30;
  int LumaColumns = 0; // sampling factors of the first component; 0 leaves libjpeg's default
  int LumaRows = 0;
  bool Arithmetic = false;
  int RestartRows = 0; // a restart marker every that many block rows; 0 for none
};

// Channel c of pixel (x, y) is x * 6 + c * 20 + y, modulo 256.
std::vector<std::uint8_t> LibjpegPicture(const LibjpegLayout& layout);

} // namespace orvane::test
