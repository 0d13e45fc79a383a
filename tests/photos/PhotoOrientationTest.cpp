// The camera's orientation tag and the reduction that honours it, on real JPEG files carrying
// an EXIF segment.
#include "photos/PhotoOrientation.h"

#include "photos/JpegCodec.h"
#include "photos/PhotoReduction.h"

#include "PhotoFixture.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

using test::HalfRedHalfBlue;
using test::IsBlue;
using test::IsRed;
using test::WithOrientation;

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
    test::WriteFileBytes(dir / c.Name, c.Data);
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

// A phone held upright stores a landscape picture and orientation 6: the reduced copies are
// the upright picture stretched to 640 x 480, so the stored left half (red) is at the top.
TEST(PhotoReductionTest, AnUprightPhotoIsReducedTheRightWayUp) {
  test::TempDir dir;
  const std::vector<std::uint8_t> stored = EncodeJpeg(HalfRedHalfBlue(400, 300));
  test::WriteFileBytes(dir / "upright.jpg", WithOrientation(stored, 6));
  test::WriteFileBytes(dir / "landscape.jpg", stored);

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
  test::WriteFileBytes(dir / "notes.jpg", std::string_view("notes"));
  try {
    ReducePhoto((dir / "notes.jpg").string(), nullptr);
    FAIL() << "no error";
  } catch (const JpegError& error) {
    EXPECT_NE(std::string(error.what()).find("notes.jpg"), std::string::npos) << error.what();
  }
}

} // namespace
} // namespace orvane
