// The resampled decode over any file: with or without helper threads it gives the same bytes as
// decoding and then resampling, and refuses exactly the files the decoder refuses.
#include "InputFile.h"
#include "photos/JpegCodec.h"
#include "photos/Resample.h"
#include "photos/ResampledDecode.h"
#include "photos/WorkerPool.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using namespace orvane;

// Shrunk, stretched and empty, as the photo views ask for.
constexpr BitmapSize Sizes[] = {{16, 12}, {40, 2}, {0, 3}};

// Larger pictures are left to the decoder's own harness: holding two copies of a picture of
// hundreds of megapixels would only exhaust memory.
constexpr std::uint64_t MaxPixels = 1 << 20;

struct TooLarge {};

// The decoded picture, or an empty one when the decoder refuses the bytes.
Bitmap Decoded(const std::uint8_t* data, std::size_t size) {
  Bitmap picture;
  const auto checkSize = [&] {
    if (std::uint64_t{1} * picture.Width * picture.Height > MaxPixels) throw TooLarge{};
  };
  try {
    DecodeJpeg({data, size}, "input", picture, {checkSize, {}});
  } catch (const JpegError&) {
    return {};
  }
  return picture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static WorkerPool workers(4);
  Bitmap full;
  try {
    full = Decoded(data, size);
  } catch (const TooLarge&) {
    return 0;
  }
  // The input's size picks the filter, so that each is tried.
  const ResampleFilter& filter = ResampleFilterTable[size % ResampleFilterTable.size()];
  std::vector<Bitmap> expected;
  if (!full.Empty())
    for (const BitmapSize& wanted : Sizes) {
      expected.emplace_back(wanted.Width, wanted.Height);
      ResampleBitmap(full, expected.back(), filter.Filter, filter.Support);
    }

  const std::string& file = fuzz::WriteInputFile(data, size);
  for (WorkerPool* pool : {static_cast<WorkerPool*>(nullptr), &workers}) {
    std::vector<Bitmap> results;
    try {
      results = DecodeJpegFileResampled(file, Sizes, filter.Filter, filter.Support, pool);
    } catch (const JpegError&) {
      if (!full.Empty()) std::abort();
      continue;
    }
    if (full.Empty() || results.size() != expected.size()) std::abort();
    for (std::size_t i = 0; i < results.size(); ++i)
      if (results[i].Width != expected[i].Width || results[i].Height != expected[i].Height ||
          results[i].Pixels != expected[i].Pixels)
        std::abort();
  }
  return 0;
}
