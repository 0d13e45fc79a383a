#include "photos/PhotoOrientation.h"

#include <libexif/exif-data.h>

#include <cstring>
#include <memory>

namespace orvane {
namespace {

struct ExifDataRelease {
  void operator()(ExifData* data) const { exif_data_unref(data); }
};

} // namespace

int ReadJpegOrientation(const std::string& path) {
  const std::unique_ptr<ExifData, ExifDataRelease> exif(exif_data_new_from_file(path.c_str()));
  if (!exif) return 1;
  ExifEntry* entry = exif_data_get_entry(exif.get(), EXIF_TAG_ORIENTATION);
  if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || !entry->data)
    return 1;
  const int orientation = exif_get_short(entry->data, exif_data_get_byte_order(exif.get()));
  return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

Bitmap OrientBitmap(Bitmap picture, int orientation) {
  if (orientation < 2 || orientation > 8) return picture;
  const int w = picture.Width, h = picture.Height;
  const bool swaps = orientation >= 5;
  Bitmap turned(swaps ? h : w, swaps ? w : h);
  // The stored pixel that shows at (x, y) of the turned picture.
  auto source = [&](int x, int y) -> std::pair<int, int> {
    switch (orientation) {
    case 2: return {w - 1 - x, y};         // mirrored left to right
    case 3: return {w - 1 - x, h - 1 - y}; // upside down
    case 4: return {x, h - 1 - y};         // mirrored top to bottom
    case 5: return {y, x};                 // mirrored along the main diagonal
    case 6: return {y, h - 1 - x};         // turned a quarter clockwise
    case 7: return {w - 1 - y, h - 1 - x}; // mirrored along the other diagonal
    default: return {w - 1 - y, x};        // 8: turned a quarter anticlockwise
    }
  };
  for (int y = 0; y < turned.Height; ++y) {
    std::uint8_t* row = turned.Row(y);
    for (int x = 0; x < turned.Width; ++x) {
      const auto [sx, sy] = source(x, y);
      std::memcpy(row + 3 * x, picture.Row(sy) + 3 * sx, 3);
    }
  }
  return turned;
}

} // namespace orvane
