#pragma once
// The reduction of a photograph for the photo server: the picture as the camera meant it
// (its EXIF orientation applied), resampled with the "Lanczos3" filter to the largest size that
// keeps its proportions within 640 x 480, and likewise within 120 x 90, both encoded as JPEG.
#include "photos/ResampledDecode.h"
#include "ui/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

class WorkerPool;

constexpr BitmapSize ReducedPhotoBound{640, 480};
constexpr BitmapSize SmallPhotoBound{120, 90};

// The size of picture scaled to fit inside bound with its proportions kept, one side on the
// bound and the other rounded to the nearest pixel (at least 1): 3000 x 2000 within 640 x 480
// gives 640 x 427. A smaller picture is enlarged to the bound alike.
BitmapSize FittedSize(BitmapSize picture, BitmapSize bound);

struct ReducedPhoto {
  Bitmap Photo; // within ReducedPhotoBound
  std::vector<std::uint8_t> PhotoJpeg;
  std::vector<std::uint8_t> SmallJpeg; // within SmallPhotoBound
};

// Reduces the JPEG file at path (the system's bytes), spreading the work over workers when
// given. Throws JpegError (the file) or ResampleError.
ReducedPhoto ReducePhoto(const std::string& path, WorkerPool* workers);

} // namespace orvane
