#include "photos/ResampledDecode.h"

#include "LibjpegPicture.h"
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

std::string WriteFile(const test::TempDir& folder, const std::string& name,
                      const std::vector<std::uint8_t>& bytes) {
  const std::string path = (folder / name).string();
  test::WriteFileBytes(path, bytes);
  return path;
}

// Pools of 1, 2 and 8 bands: the rows decoded in bands, each band by a decoder of its own, give
// the bytes of one decoder, whatever the layout, and whether the height is a whole number of
// bands or not. The copy of the same size as the source is the decoded picture itself.
TEST(DecodeJpegFileResampled, BandsGiveTheBytesOfOneDecoder) {
  test::TempDir folder;
  using test::LibjpegPicture;
  const std::string files[] = {
      WritePhoto(folder, 1003, 757),
      WriteFile(folder, "444.jpg",
                LibjpegPicture({.Width = 517, .Height = 333, .LumaColumns = 1, .LumaRows = 1})),
      WriteFile(
          folder, "422-restarts.jpg",
          LibjpegPicture(
              {.Width = 300, .Height = 129, .LumaColumns = 2, .LumaRows = 1, .RestartRows = 2})),
      WriteFile(folder, "one-row-in-the-last-band.jpg",
                LibjpegPicture({.Width = 64, .Height = 129})),
      WriteFile(folder, "gray.jpg",
                LibjpegPicture({.Space = JCS_GRAYSCALE, .Components = 1, .Height = 211})),
      WriteFile(folder, "progressive.jpg", LibjpegPicture({.Progressive = true, .Height = 211})),
      WriteFile(folder, "smaller-than-a-band.jpg", LibjpegPicture({.Height = 12})),
  };
  WorkerPool three(3), five(5), sixteen(16);
  for (const std::string& path : files) {
    const Bitmap full = DecodeJpegFile(path);
    const BitmapSize sizes[] = {{full.Width, full.Height}, {64, 48}};
    std::vector<Bitmap> expected;
    for (const BitmapSize& size : sizes) {
      expected.emplace_back(size.Width, size.Height);
      ResampleBitmap(full, expected.back(), Lanczos3.Filter, Lanczos3.Support);
    }
    ASSERT_EQ(expected[0].Pixels, full.Pixels); // the same size copies the pixels
    for (WorkerPool* workers : {static_cast<WorkerPool*>(nullptr), &three, &five, &sixteen}) {
      const std::vector<Bitmap> results =
          DecodeJpegFileResampled(path, sizes, Lanczos3.Filter, Lanczos3.Support, workers);
      ASSERT_EQ(results.size(), expected.size());
      for (std::size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ(results[i].Pixels, expected[i].Pixels)
            << path << ", size " << i << ", " << (workers ? workers->Size() : 1) << " threads";
    }
  }
}

// A damaged file gives the error that one decoder gives, the first damage in the data, though
// every band meets it.
TEST(DecodeJpegFileResampled, DamagedFileGivesTheErrorOfOneDecoder) {
  test::TempDir folder;
  const std::string bytes = test::ReadFileBytes(WritePhoto(folder, 1003, 757));
  std::string marker = bytes; // an unexpected restart marker in the middle of the picture
  marker.replace(marker.size() * 3 / 5, 2, "\xFF\xD3");
  const std::string damaged[] = {bytes.substr(0, bytes.size() / 2),
                                 bytes.substr(0, bytes.size() - 2), marker};
  const auto errorOf = [](auto decode) {
    try {
      decode();
    } catch (const JpegError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  const BitmapSize sizes[] = {{64, 48}};
  WorkerPool five(5), sixteen(16);
  for (const std::string& data : damaged) {
    const std::string path = (folder / "damaged.jpg").string();
    test::WriteFileBytes(path, data);
    const std::string expected = errorOf([&] { DecodeJpegFile(path); });
    ASSERT_NE(expected, "no error");
    for (WorkerPool* workers : {&five, &sixteen})
      EXPECT_EQ(errorOf([&] {
                  DecodeJpegFileResampled(path, sizes, Lanczos3.Filter, Lanczos3.Support, workers);
                }),
                expected)
          << data.size() << " bytes, " << workers->Size() << " threads";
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
