#include "photos/PhotoReduction.h"

#include "photos/JpegCodec.h"
#include "photos/PhotoOrientation.h"
#include "photos/Resample.h"
#include "photos/ResampleFilters.h"

#include <algorithm>

namespace orvane {
namespace {

std::vector<BitmapSize> CopySizesOf(BitmapSize picture) {
  return {FittedSize(picture, ReducedPhotoBound), FittedSize(picture, SmallPhotoBound)};
}

// numerator / denominator rounded to the nearest integer, halves up, at least 1.
int RoundedQuotient(long long numerator, long long denominator) {
  return static_cast<int>(std::max(1LL, (2 * numerator + denominator) / (2 * denominator)));
}

} // namespace

BitmapSize FittedSize(BitmapSize picture, BitmapSize bound) {
  // No picture to scale: the resampler refuses it with its own message.
  if (picture.Width < 1 || picture.Height < 1) return bound;
  const long long width = picture.Width, height = picture.Height;
  // Wider than the bound's proportions: the width is on the bound.
  if (width * bound.Height >= height * bound.Width)
    return {bound.Width, RoundedQuotient(height * bound.Width, width)};
  return {RoundedQuotient(width * bound.Height, height), bound.Height};
}

ReducedPhoto ReducePhoto(const std::string& path, WorkerPool* workers) {
  const ResampleFilter& lanczos = ResampleFilterNamed("Lanczos3");
  std::vector<Bitmap> reduced;
  if (const int orientation = ReadJpegOrientation(path); orientation != 1) {
    // Turned first, so that the sizes follow the upright picture's proportions.
    const Bitmap full = OrientBitmap(DecodeJpegFile(path), orientation);
    for (const BitmapSize& size : CopySizesOf({full.Width, full.Height})) {
      Bitmap& copy = reduced.emplace_back(size.Width, size.Height);
      ResampleBitmap(full, copy, lanczos.Filter, lanczos.Support, workers);
    }
  } else {
    // As stored: resampled while it is decoded.
    reduced = DecodeJpegFileResampled(path, CopySizesOf, lanczos.Filter, lanczos.Support, workers);
  }
  ReducedPhoto photo;
  photo.PhotoJpeg = EncodeJpeg(reduced[0]);
  photo.SmallJpeg = EncodeJpeg(reduced[1]);
  photo.Photo = std::move(reduced[0]);
  return photo;
}

} // namespace orvane
