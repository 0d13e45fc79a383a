#include "photos/ResampledDecode.h"

#include "photos/JpegCodec.h"
#include "photos/Resample.h"
#include "photos/WorkerPool.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace orvane {
namespace {

const ResampleFilter& Lanczos3 = ResampleFilterNamed("Lanczos3");

// A photograph-sized JPEG file: rings and gradients, odd sizes.
std::string WritePhoto(const test::TempDir& folder, int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = picture.Row(y) + x * 3;
      pixel[0] = static_cast<std::uint8_t>(127 + 127 * std::sin((x * x + y * y) / 900.0));
      pixel[1] = static_cast<std::uint8_t>(255 * y / height);
      pixel[2] = static_cast<std::uint8_t>((x / 37 + y / 23) % 2 ? 200 : 30);
    }
  const std::string path = (folder / "photo.jpg").string();
  EncodeJpegFile(picture, path);
  return path;
}

TEST(DecodeJpegFileResampled, SameBytesAsDecodingThenResampling) {
  test::TempDir folder;
  const std::string path = WritePhoto(folder, 1003, 757);
  const BitmapSize sizes[] = {{640, 480}, {120, 90}, {0, 5}, {1200, 800}};
  const Bitmap full = DecodeJpegFile(path);
  std::vector<Bitmap> expected;
  for (const BitmapSize& size : sizes) {
    expected.emplace_back(size.Width, size.Height);
    ResampleBitmap(full, expected.back(), Lanczos3.Filter, Lanczos3.Support);
  }
  WorkerPool three(3), sixteen(16);
  for (WorkerPool* workers : {static_cast<WorkerPool*>(nullptr), &three, &sixteen}) {
    const int threads = workers ? workers->Size() : 1;
    const std::vector<Bitmap> results =
        DecodeJpegFileResampled(path, sizes, Lanczos3.Filter, Lanczos3.Support, workers);
    ASSERT_EQ(results.size(), expected.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
      EXPECT_EQ(results[i].Width, expected[i].Width);
      EXPECT_EQ(results[i].Pixels, expected[i].Pixels)
          << "size " << i << ", " << threads << " threads";
    }
  }
}

TEST(DecodeJpegFileResampled, DamagedOrMissingFileThrowsWithoutHanging) {
  test::TempDir folder;
  const std::string path = WritePhoto(folder, 400, 300);
  const std::string bytes = test::ReadFileBytes(path);
  const std::string truncated = (folder / "truncated.jpg").string();
  test::WriteFileBytes(truncated, std::string_view(bytes).substr(0, bytes.size() / 2));
  const BitmapSize sizes[] = {{64, 48}};
  WorkerPool eight(8);
  for (WorkerPool* workers : {static_cast<WorkerPool*>(nullptr), &eight}) {
    EXPECT_THROW(
        DecodeJpegFileResampled(truncated, sizes, Lanczos3.Filter, Lanczos3.Support, workers),
        JpegError);
    EXPECT_THROW(DecodeJpegFileResampled((folder / "none.jpg").string(), sizes, Lanczos3.Filter,
                                         Lanczos3.Support, workers),
                 JpegError);
  }
  // The pool is still whole after the failures.
  EXPECT_EQ(
      DecodeJpegFileResampled(path, sizes, Lanczos3.Filter, Lanczos3.Support, &eight).front().Width,
      64);
}

} // namespace
} // namespace orvane
