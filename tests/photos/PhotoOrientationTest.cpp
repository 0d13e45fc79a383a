// The camera's orientation tag and the reduction that honours it, on real JPEG files carrying
// an EXIF segment.
#include "photos/PhotoOrientation.h"

#include "photos/JpegCodec.h"
#include "photos/PhotoReduction.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

// jpeg with an EXIF segment holding only the orientation tag, written big-endian as a camera
// may write it.
std::vector<std::uint8_t> WithOrientation(std::vector<std::uint8_t> jpeg, int orientation) {
  const std::vector<std::uint8_t> exif = {
      'E', 'x', 'i', 'f', 0, 0,             // EXIF header
      'M', 'M', 0, 42, 0, 0, 0, 8,          // TIFF header, first IFD at 8
      0, 1,                                 // one entry:
      0x01, 0x12, 0, 3, 0, 0, 0, 1,         // orientation, SHORT, one value
      0, static_cast<std::uint8_t>(orientation), 0, 0,
      0, 0, 0, 0};                          // no next IFD
  const std::size_t length = exif.size() + 2;
  std::vector<std::uint8_t> segment = {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8),
                                       static_cast<std::uint8_t>(length & 0xFF)};
  segment.insert(segment.end(), exif.begin(), exif.end());
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end()); // after SOI
  return jpeg;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& data) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// The left half red, the right half blue.
Bitmap HalfRedHalfBlue(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = picture.Row(y) + 3 * x;
      pixel[0] = x < width / 2 ? 255 : 0;
      pixel[2] = x < width / 2 ? 0 : 255;
    }
  return picture;
}

TEST(PhotoOrientationTest, TheTagIsReadFromTheFile) {
  test::TempDir dir;
  const std::vector<std::uint8_t> plain = EncodeJpeg(HalfRedHalfBlue(16, 8));
  const struct {
    const char* Name;
    std::vector<std::uint8_t> Data;
    int Orientation;
  } cases[] = {
      {"plain.jpg", plain, 1},
      {"upright.jpg", WithOrientation(plain, 6), 6},
      {"upside-down.jpg", WithOrientation(plain, 3), 3},
      {"anticlockwise.jpg", WithOrientation(plain, 8), 8},
      {"out-of-range.jpg", WithOrientation(plain, 9), 1},
      {"not-a-jpeg.jpg", {'h', 'e', 'l', 'l', 'o'}, 1},
  };
  for (const auto& c : cases) {
    WriteFile(dir / c.Name, c.Data);
    EXPECT_EQ(ReadJpegOrientation((dir / c.Name).string()), c.Orientation) << c.Name;
  }
  EXPECT_EQ(ReadJpegOrientation((dir / "missing.jpg").string()), 1);
}

// The stored picture   a b c   turned and mirrored by each orientation.
//                      d e f
TEST(PhotoOrientationTest, EachOrientationTurnsThePictureAsTheCameraHeldIt) {
  Bitmap stored(3, 2);
  const std::string letters = "abcdef";
  for (int i = 0; i < 6; ++i)
    stored.Row(i / 3)[3 * (i % 3)] = static_cast<std::uint8_t>(letters[static_cast<std::size_t>(i)]);
  const struct {
    int Orientation;
    int Width;
    std::string Rows; // row after row
  } cases[] = {
      {1, 3, "abcdef"}, {2, 3, "cbafed"}, {3, 3, "fedcba"}, {4, 3, "defabc"},
      {5, 2, "adbecf"}, {6, 2, "daebfc"}, {7, 2, "fcebda"}, {8, 2, "cfbead"},
  };
  for (const auto& c : cases) {
    const Bitmap turned = OrientBitmap(stored, c.Orientation);
    ASSERT_EQ(turned.Width, c.Width) << c.Orientation;
    ASSERT_EQ(turned.Height, 6 / c.Width) << c.Orientation;
    std::string rows;
    for (int y = 0; y < turned.Height; ++y)
      for (int x = 0; x < turned.Width; ++x)
        rows += static_cast<char>(turned.Row(y)[3 * x]);
    EXPECT_EQ(rows, c.Rows) << "orientation " << c.Orientation;
  }
}

bool IsRed(const Bitmap& picture, int x, int y) {
  const std::uint8_t* pixel = picture.Row(y) + 3 * x;
  return pixel[0] > 200 && pixel[2] < 50;
}

bool IsBlue(const Bitmap& picture, int x, int y) {
  const std::uint8_t* pixel = picture.Row(y) + 3 * x;
  return pixel[0] < 50 && pixel[2] > 200;
}

// A phone held upright stores a landscape picture and orientation 6: the reduced copies are
// the upright picture stretched to 640 x 480, so the stored left half (red) is at the top.
TEST(PhotoReductionTest, AnUprightPhotoIsReducedTheRightWayUp) {
  test::TempDir dir;
  const std::vector<std::uint8_t> stored = EncodeJpeg(HalfRedHalfBlue(400, 300));
  WriteFile(dir / "upright.jpg", WithOrientation(stored, 6));
  WriteFile(dir / "landscape.jpg", stored);

  const ReducedPhoto upright = ReducePhoto((dir / "upright.jpg").string(), nullptr);
  ASSERT_EQ(upright.Photo.Width, 640);
  ASSERT_EQ(upright.Photo.Height, 480);
  EXPECT_TRUE(IsRed(upright.Photo, 320, 60));
  EXPECT_TRUE(IsBlue(upright.Photo, 320, 420));
  const Bitmap small = DecodeJpeg(upright.SmallJpeg, "small");
  ASSERT_EQ(small.Width, 120);
  ASSERT_EQ(small.Height, 90);
  EXPECT_TRUE(IsRed(small, 60, 10));
  EXPECT_TRUE(IsBlue(small, 60, 80));

  const ReducedPhoto landscape = ReducePhoto((dir / "landscape.jpg").string(), nullptr);
  EXPECT_TRUE(IsRed(landscape.Photo, 60, 240));
  EXPECT_TRUE(IsBlue(landscape.Photo, 580, 240));
  const Bitmap reduced = DecodeJpeg(landscape.PhotoJpeg, "reduced");
  EXPECT_EQ(reduced.Width, 640);
  EXPECT_EQ(reduced.Height, 480);
}

TEST(PhotoReductionTest, AFileThatIsNoJpegFailsWithItsName) {
  test::TempDir dir;
  WriteFile(dir / "notes.jpg", {'n', 'o', 't', 'e', 's'});
  try {
    ReducePhoto((dir / "notes.jpg").string(), nullptr);
    FAIL() << "no error";
  } catch (const JpegError& error) {
    EXPECT_NE(std::string(error.what()).find("notes.jpg"), std::string::npos) << error.what();
  }
}

} // namespace
} // namespace orvane
