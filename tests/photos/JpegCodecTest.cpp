#include "photos/JpegCodec.h"

#include "LibjpegPicture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace orvane {
namespace {

using test::LibjpegPicture;

// Gradients, a disc and a little noise: compresses like a photograph.
Bitmap PhotoLikePicture(int width, int height) {
  Bitmap picture(width, height);
  std::mt19937 random(5);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int dx = x - width / 2, dy = y - height / 2;
      const bool disc = dx * dx + dy * dy < height * height / 9;
      const int noise = static_cast<int>(random() % 7) - 3;
      std::uint8_t* pixel = picture.Row(y) + x * 3;
      pixel[0] =
          static_cast<std::uint8_t>(disc ? 220 : std::clamp(40 + 150 * x / width + noise, 0, 255));
      pixel[1] =
          static_cast<std::uint8_t>(disc ? 60 : std::clamp(30 + 180 * y / height + noise, 0, 255));
      pixel[2] = static_cast<std::uint8_t>(disc ? 40 : 120 + noise);
    }
  return picture;
}

double MeanDifference(const Bitmap& a, const Bitmap& b) {
  double total = 0;
  for (std::size_t i = 0; i < a.Pixels.size(); ++i)
    total += std::abs(a.Pixels[i] - b.Pixels[i]);
  return total / a.Pixels.size();
}

// The segments before the scan: marker code and payload (after the length field).
std::vector<std::pair<int, std::vector<std::uint8_t>>>
HeaderSegments(const std::vector<std::uint8_t>& jpeg) {
  std::vector<std::pair<int, std::vector<std::uint8_t>>> segments;
  std::size_t at = 2; // after SOI
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    const int marker = jpeg[at + 1];
    const std::size_t length = jpeg[at + 2] << 8 | jpeg[at + 3];
    segments.emplace_back(
        marker, std::vector<std::uint8_t>(jpeg.begin() + at + 4, jpeg.begin() + at + 2 + length));
    if (marker == 0xDA) // start of scan
      break;
    at += 2 + length;
  }
  return segments;
}

std::string ErrorOf(const std::vector<std::uint8_t>& data, const std::string& name) {
  try {
    DecodeJpeg(data, name);
  } catch (const JpegError& error) {
    return error.what();
  }
  return "";
}

TEST(JpegCodec, RoundTripKeepsSizeAndColours) {
  const Bitmap picture = PhotoLikePicture(97, 61); // not a multiple of the 16-pixel blocks
  const Bitmap decoded = DecodeJpeg(EncodeJpeg(picture), "memory");
  ASSERT_EQ(decoded.Width, 97);
  ASSERT_EQ(decoded.Height, 61);
  EXPECT_LT(MeanDifference(picture, decoded), 5.0); // noise and a sharp disc edge

  test::TempDir folder; // a name that Windows-1252 lacks
  const std::string path = (folder / "Zdjęcie łąka.jpg").string();
  EncodeJpegFile(picture, path);
  EXPECT_TRUE(std::filesystem::exists(folder / "Zdjęcie łąka.jpg"));
  EXPECT_EQ(DecodeJpegFile(path).Pixels, decoded.Pixels);
}

TEST(JpegCodec, EncodesBaselineQuality90With420AndStandardTables) {
  const std::vector<std::uint8_t> jpeg = EncodeJpeg(PhotoLikePicture(64, 48));
  ASSERT_GE(jpeg.size(), 4u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  bool frame = false, luminanceTable = false;
  std::size_t huffmanSymbols = 0;
  for (const auto& [marker, payload] : HeaderSegments(jpeg)) {
    EXPECT_NE(marker, 0xC2) << "progressive frame";
    if (marker == 0xC0) { // baseline frame: 8 bits, 48 x 64, Y 2x2, Cb and Cr 1x1
      frame = true;
      const std::vector<std::uint8_t> expected = {8, 0, 48,   0, 64, 3,    1, 0x22,
                                                  0, 2, 0x11, 1, 3,  0x11, 1};
      EXPECT_EQ(payload, expected);
    }
    if (marker == 0xDB && payload[0] == 0) { // quality 90 scales the luminance table by 0.2
      luminanceTable = true;
      EXPECT_EQ(payload[1], 3);   // 16 * 0.2
      EXPECT_EQ(payload[2], 2);   // 11 * 0.2
      EXPECT_EQ(payload[64], 20); // 99 * 0.2
    }
    if (marker == 0xC4) // each table: class/id, 16 counts, the symbols
      for (std::size_t at = 0; at + 17 <= payload.size();) {
        std::size_t count = 0;
        for (int i = 1; i <= 16; ++i)
          count += payload[at + i];
        huffmanSymbols += count;
        at += 17 + count;
      }
  }
  EXPECT_TRUE(frame);
  EXPECT_TRUE(luminanceTable);
  EXPECT_EQ(huffmanSymbols, 12u + 12u + 162u + 162u); // the standard tables, all symbols
}

TEST(JpegCodec, DecodesGrayscaleAndProgressiveIntoRgb) {
  const Bitmap gray = DecodeJpeg(LibjpegPicture({.Space = JCS_GRAYSCALE, .Components = 1}), "gray");
  ASSERT_EQ(gray.Width, 40);
  ASSERT_EQ(gray.Height, 30);
  for (int x = 0; x < gray.Width; ++x) {
    const std::uint8_t* pixel = gray.Row(10) + x * 3;
    EXPECT_EQ(pixel[0], pixel[1]);
    EXPECT_EQ(pixel[1], pixel[2]);
    EXPECT_NEAR(pixel[0], x * 6 + 10, 6);
  }
  const Bitmap progressive = DecodeJpeg(LibjpegPicture({.Progressive = true}), "progressive");
  EXPECT_EQ(progressive.Width, 40);
  EXPECT_NEAR(progressive.Row(10)[5 * 3 + 2], 5 * 6 + 40 + 10, 8);
}

// Bands decoded one after the other, each by a decoder of its own, give the rows of the whole
// picture and write nothing outside their rows; the pictures whose rows cannot be passed over
// cheaply have a single band.
TEST(JpegCodec, SourceDecodesBandsIntoTheRowsOfTheWholePicture) {
  struct Case {
    const char* What;
    std::vector<std::uint8_t> Data;
    int BandRows;
  } cases[] = {
      {"ours 4:2:0", EncodeJpeg(PhotoLikePicture(203, 157)), 16},
      {"4:4:4", LibjpegPicture({.Width = 131, .Height = 75, .LumaColumns = 1, .LumaRows = 1}), 8},
      {"4:2:2", LibjpegPicture({.Width = 131, .Height = 75, .LumaColumns = 2, .LumaRows = 1}), 8},
      {"4:4:0", LibjpegPicture({.Width = 131, .Height = 75, .LumaColumns = 1, .LumaRows = 2}), 16},
      {"restarts", LibjpegPicture({.Width = 131, .Height = 75, .RestartRows = 1}), 16},
      {"gray", LibjpegPicture({.Space = JCS_GRAYSCALE, .Components = 1, .Height = 75}), 8},
      {"progressive", LibjpegPicture({.Progressive = true}), 0},
      {"arithmetic", LibjpegPicture({.Arithmetic = true}), 0},
  };
  for (const Case& c : cases) {
    const Bitmap whole = DecodeJpeg(c.Data, c.What);
    const JpegSource source(c.Data, c.What);
    ASSERT_EQ(source.Width(), whole.Width) << c.What;
    ASSERT_EQ(source.Height(), whole.Height) << c.What;
    EXPECT_EQ(source.BandRows(), c.BandRows) << c.What;
    if (!c.BandRows) continue;
    const std::size_t rowSize = static_cast<std::size_t>(whole.Width) * 3;
    const auto untouched = [&](const std::vector<std::uint8_t>& pixels, int first, int last) {
      return std::all_of(pixels.begin() + first * rowSize, pixels.begin() + last * rowSize,
                         [](std::uint8_t value) { return value == 0xAA; });
    };
    for (const int bandHeight : {c.BandRows, 3 * c.BandRows}) {
      // From the bottom up, so that what a band writes above itself would show.
      std::vector<std::uint8_t> pixels(whole.Pixels.size(), 0xAA);
      for (int first = (whole.Height - 1) / bandHeight * bandHeight; first >= 0;
           first -= bandHeight) {
        const int last = std::min(whole.Height, first + bandHeight);
        int reported = 0;
        source.DecodeRows(pixels, first, last, [&](int rows) { reported = rows; });
        EXPECT_EQ(reported, last) << c.What;
        EXPECT_TRUE(untouched(pixels, 0, first)) << c.What << ", band at " << first;
      }
      EXPECT_EQ(pixels, whole.Pixels) << c.What << ", bands of " << bandHeight << " rows";
    }
    std::vector<std::uint8_t> top(whole.Pixels.size(), 0xAA);
    source.DecodeRows(top, 0, c.BandRows, {});
    EXPECT_TRUE(untouched(top, c.BandRows, whole.Height)) << c.What;
  }
}

TEST(JpegCodec, UnusableDataGivesAnErrorNamingTheSource) {
  const std::vector<std::uint8_t> jpeg = EncodeJpeg(PhotoLikePicture(64, 48));
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0};
  struct Case {
    const char* What;
    std::vector<std::uint8_t> Data;
    const char* Reason;
  } cases[] = {
      {"empty", {}, "Empty input file"},
      {"png", png, "Not a JPEG file"},
      {"header only", {jpeg.begin(), jpeg.begin() + 300}, "Premature end of JPEG file"},
      {"half", {jpeg.begin(), jpeg.begin() + jpeg.size() / 2}, "Premature end of JPEG file"},
      {"cmyk", LibjpegPicture({.Space = JCS_CMYK, .Components = 4}),
       "Unsupported color conversion"},
  };
  for (const Case& c : cases) {
    const std::string message = ErrorOf(c.Data, std::string("photo-") + c.What + ".jpg");
    EXPECT_NE(message.find(std::string("photo-") + c.What + ".jpg"), std::string::npos)
        << c.What << ": " << message;
    EXPECT_NE(message.find(c.Reason), std::string::npos) << c.What << ": " << message;
  }
}

TEST(JpegCodec, MissingOrUnwritableFilesGiveAnErrorNamingThem) {
  test::TempDir folder;
  std::filesystem::create_directory(folder / "folder.jpg");
  // A missing file cannot be opened; a folder opens, but reading it fails.
  for (const char* name : {"missing.jpg", "folder.jpg"}) {
    const std::string path = (folder / name).string();
    EXPECT_THROW(
        {
          try {
            DecodeJpegFile(path);
          } catch (const JpegError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
            throw;
          }
        },
        JpegError)
        << name;
  }
  const std::string unwritable = (folder / "no-such-folder" / "out.jpg").string();
  try {
    EncodeJpegFile(PhotoLikePicture(8, 8), unwritable);
    ADD_FAILURE() << "wrote into a missing folder";
  } catch (const JpegError& error) {
    EXPECT_NE(std::string(error.what()).find(unwritable), std::string::npos);
  }
  EXPECT_THROW(EncodeJpeg(Bitmap()), JpegError);
}

TEST(JpegCodec, RefusesAbsurdDimensionsBeforeAllocating) {
  std::vector<std::uint8_t> jpeg = EncodeJpeg(PhotoLikePicture(64, 48));
  for (std::size_t at = 2; at + 8 < jpeg.size(); ++at)
    if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) { // height and width: 60000 (0xEA60) each
      jpeg[at + 5] = jpeg[at + 7] = 0xEA;
      jpeg[at + 6] = jpeg[at + 8] = 0x60;
      break;
    }
  EXPECT_NE(ErrorOf(jpeg, "huge.jpg").find("60000 x 60000 pixels is too large"), std::string::npos);
}

// Damaged copies of real JPEG files, baseline and progressive: each either decodes into a
// picture or gives a JpegError; anything else (a crash, another exception, a memory fault
// under the sanitizers) fails.
TEST(JpegCodec, DamagedFilesDecodeOrThrowButNeverCrash) {
  const std::vector<std::uint8_t> originals[] = {EncodeJpeg(PhotoLikePicture(64, 48)),
                                                 LibjpegPicture({.Progressive = true})};
  std::mt19937 random(20261224);
  int decoded = 0, refused = 0;
  for (const std::vector<std::uint8_t>& original : originals)
    for (int round = 0; round < 300; ++round) {
      std::vector<std::uint8_t> damaged = original;
      if (round % 2 == 0) {
        damaged.resize(random() % original.size());
      } else {
        for (int flips = 1 + random() % 4; flips > 0; --flips)
          damaged[random() % damaged.size()] ^= static_cast<std::uint8_t>(1u << random() % 8);
      }
      try {
        const Bitmap picture = DecodeJpeg(damaged, "damaged.jpg");
        EXPECT_EQ(picture.Pixels.size(), std::size_t(picture.Width) * picture.Height * 3);
        ++decoded;
      } catch (const JpegError&) {
        ++refused;
      }
    }
  EXPECT_GT(refused, 0);
  EXPECT_GT(decoded, 0);
}

} // namespace
} // namespace orvane
