#pragma once
// Decoding a JPEG file straight into resampled copies of several sizes, with the work spread
// over threads: half of them decode a band of rows each (see JpegSource), the others compute the
// contributor lists and run the horizontal passes on the rows already decoded, so that little is
// left once the last row is in.
#include "photos/ResampleFilters.h"
#include "ui/Bitmap.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace orvane {

struct BitmapSize {
  int Width;
  int Height;
};

class WorkerPool;

// The sizes of the copies of a picture of the size given, known once its header is read.
using CopySizes = std::function<std::vector<BitmapSize>(BitmapSize picture)>;

// One bitmap per size, the same bytes as DecodeJpegFile (path in the system's bytes) followed by
// ResampleBitmap for each. Throws JpegError (the file) or ResampleError. Without workers, all of
// it runs on the calling thread.
std::vector<Bitmap> DecodeJpegFileResampled(const std::string& path, const CopySizes& sizes,
                                            ResampleFilterFunction filter, float support,
                                            WorkerPool* workers);
// As above, with sizes that do not depend on the picture's.
std::vector<Bitmap> DecodeJpegFileResampled(const std::string& path,
                                            std::span<const BitmapSize> sizes,
                                            ResampleFilterFunction filter, float support,
                                            WorkerPool* workers);

} // namespace orvane
