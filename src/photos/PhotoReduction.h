#pragma once
// The reduction of a photograph for the photo server: the picture as the camera meant it
// (its EXIF orientation applied), stretched to exactly 640 x 480 and to 120 x 90 with the
// "Lanczos3" filter, both encoded as JPEG.
#include "photos/Bitmap.h"
#include "photos/ResampledDecode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

class WorkerPool;

constexpr BitmapSize ReducedPhotoSize{640, 480};
constexpr BitmapSize SmallPhotoSize{120, 90};

struct ReducedPhoto {
  Bitmap Photo; // 640 x 480
  std::vector<std::uint8_t> PhotoJpeg;
  std::vector<std::uint8_t> SmallJpeg; // 120 x 90
};

// Reduces the JPEG file at path (the system's bytes), spreading the work over workers when
// given. Throws JpegError (the file) or ResampleError.
ReducedPhoto ReducePhoto(const std::string& path, WorkerPool* workers);

} // namespace orvane
