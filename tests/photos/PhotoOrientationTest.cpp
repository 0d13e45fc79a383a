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

// A camera's 3:2 photo, stored landscape, then as a phone held upright stores it (the same
// picture with orientation 6): each copy keeps the upright picture's proportions, one side on
// its bound, and the stored left half (red) is at the top of the upright one.
TEST(PhotoReductionTest, CopiesKeepTheUprightPicturesProportions) {
  test::TempDir dir;
  const std::vector<std::uint8_t> stored = EncodeJpeg(HalfRedHalfBlue(3000, 2000));
  test::WriteFileBytes(dir / "landscape.jpg", stored);
  test::WriteFileBytes(dir / "upright.jpg", WithOrientation(stored, 6));
  const struct {
    const char* Name;
    BitmapSize Photo, Small;
    bool Upright;
  } cases[] = {
      {"landscape.jpg", {640, 427}, {120, 80}, false},
      {"upright.jpg", {320, 480}, {60, 90}, true},
  };
  for (const auto& c : cases) {
    const ReducedPhoto reduced = ReducePhoto((dir / c.Name).string(), nullptr);
    const Bitmap copies[] = {DecodeJpeg(reduced.PhotoJpeg, "photo"),
                             DecodeJpeg(reduced.SmallJpeg, "small")};
    const BitmapSize sizes[] = {c.Photo, c.Small};
    EXPECT_EQ(reduced.Photo.Width, c.Photo.Width) << c.Name;
    EXPECT_EQ(reduced.Photo.Height, c.Photo.Height) << c.Name;
    for (int k = 0; k < 2; ++k) {
      const Bitmap& copy = copies[k];
      ASSERT_EQ(copy.Width, sizes[k].Width) << c.Name << " copy " << k;
      ASSERT_EQ(copy.Height, sizes[k].Height) << c.Name << " copy " << k;
      // A quarter of the way in from each end of the side the halves split.
      const int w = copy.Width, h = copy.Height;
      if (c.Upright) {
        EXPECT_TRUE(IsRed(copy, w / 2, h / 4)) << c.Name << " copy " << k;
        EXPECT_TRUE(IsBlue(copy, w / 2, 3 * h / 4)) << c.Name << " copy " << k;
      } else {
        EXPECT_TRUE(IsRed(copy, w / 4, h / 2)) << c.Name << " copy " << k;
        EXPECT_TRUE(IsBlue(copy, 3 * w / 4, h / 2)) << c.Name << " copy " << k;
      }
    }
  }
}

TEST(PhotoReductionTest, FittedSizeKeepsProportionsWithOneSideOnTheBound) {
  const struct {
    BitmapSize Picture, Bound, Fitted;
  } cases[] = {
      {{3000, 2000}, {640, 480}, {640, 427}}, {{2000, 3000}, {640, 480}, {320, 480}},
      {{3000, 2000}, {120, 90}, {120, 80}},   {{2000, 3000}, {120, 90}, {60, 90}},
      {{4000, 3000}, {640, 480}, {640, 480}}, {{160, 120}, {640, 480}, {640, 480}},
      {{100, 100}, {640, 480}, {480, 480}},   {{5000, 1}, {120, 90}, {120, 1}},
      {{1, 5000}, {640, 480}, {1, 480}},
  };
  for (const auto& c : cases) {
    const BitmapSize fitted = FittedSize(c.Picture, c.Bound);
    EXPECT_EQ(fitted.Width, c.Fitted.Width) << c.Picture.Width << " x " << c.Picture.Height;
    EXPECT_EQ(fitted.Height, c.Fitted.Height) << c.Picture.Width << " x " << c.Picture.Height;
  }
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
