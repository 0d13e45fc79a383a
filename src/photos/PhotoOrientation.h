#pragma once
// The orientation a camera records in a photograph's EXIF data (tag 0x0112): how the stored
// picture must be turned or mirrored to show as the camera held it. A phone held upright
// stores a landscape picture with orientation 6.
#include "ui/Bitmap.h"

#include <string>

namespace orvane {

// 1 (as stored) to 8, by the EXIF numbering; 1 when the file (the system's bytes) has no EXIF
// data, no orientation tag, a value outside 1 to 8, or cannot be read: the picture is then
// used as it is stored.
int ReadJpegOrientation(const std::string& path);

// picture turned and mirrored as orientation (1 to 8) says; 5 to 8 swap width and height.
// Any other value leaves it as it is.
Bitmap OrientBitmap(Bitmap picture, int orientation);

} // namespace orvane
