#include "photos/PhotoReduction.h"

#include "photos/JpegCodec.h"
#include "photos/PhotoOrientation.h"
#include "photos/Resample.h"
#include "photos/ResampleFilters.h"

namespace orvane {

ReducedPhoto ReducePhoto(const std::string& path, WorkerPool* workers) {
  const ResampleFilter& lanczos = ResampleFilterNamed("Lanczos3");
  const BitmapSize sizes[] = {ReducedPhotoSize, SmallPhotoSize};
  std::vector<Bitmap> reduced;
  if (const int orientation = ReadJpegOrientation(path); orientation != 1) {
    // Turned first, so that the stretch to 640 x 480 applies to the upright picture.
    const Bitmap full = OrientBitmap(DecodeJpegFile(path), orientation);
    for (const BitmapSize& size : sizes) {
      Bitmap& copy = reduced.emplace_back(size.Width, size.Height);
      ResampleBitmap(full, copy, lanczos.Filter, lanczos.Support, workers);
    }
  } else {
    // As stored: resampled while it is decoded.
    reduced = DecodeJpegFileResampled(path, sizes, lanczos.Filter, lanczos.Support, workers);
  }
  ReducedPhoto photo;
  photo.PhotoJpeg = EncodeJpeg(reduced[0]);
  photo.SmallJpeg = EncodeJpeg(reduced[1]);
  photo.Photo = std::move(reduced[0]);
  return photo;
}

} // namespace orvane
