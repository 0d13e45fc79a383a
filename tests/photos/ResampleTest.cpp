#include "photos/Resample.h"

#include "photos/WorkerPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace orvane {
namespace {

const ResampleFilter& Lanczos3 = ResampleFilterNamed("Lanczos3");

Bitmap NoisePicture(int width, int height, unsigned seed) {
  Bitmap picture(width, height);
  std::mt19937 random(seed);
  for (std::uint8_t& value : picture.Pixels)
    value = static_cast<std::uint8_t>(random());
  return picture;
}

// Smooth enough that a resampled pixel lies close to the source under it.
Bitmap GradientPicture(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = picture.Row(y) + x * 3;
      pixel[0] = static_cast<std::uint8_t>(255 * x / (width - 1));
      pixel[1] = static_cast<std::uint8_t>(255 * y / (height - 1));
      pixel[2] = static_cast<std::uint8_t>(128);
    }
  return picture;
}

// The resampling written out step by step, one pixel and one channel at a time, with a single
// reflection at the edges: the reference that the optimised passes must match byte for byte.
struct Contributor {
  int Pixel;
  float Weight;
};

std::vector<std::vector<Contributor>> ReferenceContributors(int sourceSize, int destinationSize,
                                                            const ResampleFilter& filter) {
  const float scale = sourceSize == 1 ? float(destinationSize) / float(sourceSize)
                                      : float(destinationSize - 1) / float(sourceSize - 1);
  std::vector<std::vector<Contributor>> lists(destinationSize);
  for (int i = 0; i < destinationSize; ++i) {
    const float centre = float(i) / scale;
    float width = filter.Support;
    float filterScale = 1.0f;
    if (scale < 1.0f) {
      width = filter.Support / scale;
      filterScale = 1.0f / scale;
    }
    for (int j = int(std::floor(centre - width)); j <= int(std::ceil(centre + width)); ++j) {
      float weight = scale < 1.0f ? filter.Filter((centre - float(j)) / filterScale) / filterScale
                                  : filter.Filter(centre - float(j));
      if (weight == 0.0f) continue;
      int pixel = j < 0 ? -j : j >= sourceSize ? 2 * sourceSize - 1 - j : j;
      EXPECT_TRUE(pixel >= 0 && pixel < sourceSize) << "case needs more than one reflection";
      lists[i].push_back({pixel, weight});
    }
  }
  return lists;
}

std::uint8_t ReferenceClamp(float sum) {
  if (sum > 255.0f) return 255;
  if (sum < 0.0f) return 0;
  return static_cast<std::uint8_t>(std::nearbyint(sum)); // default mode: halves to even
}

Bitmap ReferenceResample(const Bitmap& source, int width, int height,
                         const ResampleFilter& filter) {
  Bitmap work(width, source.Height);
  const auto columns = ReferenceContributors(source.Width, width, filter);
  for (int y = 0; y < source.Height; ++y)
    for (int i = 0; i < width; ++i)
      for (int channel = 0; channel < 3; ++channel) {
        float sum = 0.0f;
        for (const Contributor& c : columns[i])
          sum += c.Weight * float(source.Row(y)[c.Pixel * 3 + channel]);
        work.Row(y)[i * 3 + channel] = ReferenceClamp(sum);
      }
  Bitmap destination(width, height);
  const auto rows = ReferenceContributors(source.Height, height, filter);
  for (int x = 0; x < width; ++x)
    for (int r = 0; r < height; ++r)
      for (int channel = 0; channel < 3; ++channel) {
        float sum = 0.0f;
        for (const Contributor& c : rows[r])
          sum += c.Weight * float(work.Row(c.Pixel)[x * 3 + channel]);
        destination.Row(r)[x * 3 + channel] = ReferenceClamp(sum);
      }
  return destination;
}

Bitmap Resampled(const Bitmap& source, int width, int height, const ResampleFilter& filter,
                 WorkerPool* workers = nullptr) {
  Bitmap destination(width, height);
  ResampleBitmap(source, destination, filter.Filter, filter.Support, workers);
  return destination;
}

struct GoldenCase {
  const char* Filter;
  int SourceWidth, SourceHeight, Width, Height;
};

TEST(ResampleBitmap, MatchesTheStepByStepReference) {
  const GoldenCase cases[] = {
      {"Lanczos3", 64, 48, 20, 15}, // reduction on both axes
      {"Lanczos3", 13, 9, 40, 31},  // enlargement on both axes
      {"Lanczos3", 41, 30, 55, 12}, // enlarged across, reduced down
      {"Mitchell", 37, 23, 13, 9},  // negative lobes, odd sizes
      {"B-Spline", 30, 30, 29, 31}, // nearly the same size
      {"Bell", 25, 19, 10, 40},     //
      {"Hermite", 16, 12, 31, 7},   //
      {"Triangle", 40, 10, 9, 10},  //
      {"Box", 50, 30, 16, 11},      // reduction where Box weights fall on its edges
  };
  for (const GoldenCase& c : cases) {
    const Bitmap source = NoisePicture(c.SourceWidth, c.SourceHeight, 7);
    const ResampleFilter& filter = ResampleFilterNamed(c.Filter);
    EXPECT_EQ(Resampled(source, c.Width, c.Height, filter).Pixels,
              ReferenceResample(source, c.Width, c.Height, filter).Pixels)
        << c.Filter << " " << c.SourceWidth << "x" << c.SourceHeight << " -> " << c.Width << "x"
        << c.Height;
  }
}

TEST(ResampleBitmap, StrongEdgesClampToTheChannelRange) {
  // Black and white bars: the negative lobes of Lanczos3 overshoot on both sides of each edge.
  Bitmap bars(12, 4);
  for (int y = 0; y < bars.Height; ++y)
    for (int x = 0; x < bars.Width; ++x)
      for (int channel = 0; channel < 3; ++channel)
        bars.Row(y)[x * 3 + channel] = (x / 3) % 2 ? 255 : 0;
  const Bitmap enlarged = Resampled(bars, 50, 9, Lanczos3);
  EXPECT_EQ(enlarged.Pixels, ReferenceResample(bars, 50, 9, Lanczos3).Pixels);
  int blacks = 0, whites = 0;
  for (std::uint8_t value : enlarged.Pixels) {
    blacks += value == 0;
    whites += value == 255;
  }
  EXPECT_GT(blacks, 0);
  EXPECT_GT(whites, 0);
}

TEST(ResampleBitmap, HalvesRoundToEven) {
  // Triangle from 2 to 3 pixels puts the middle pixel halfway: (a + b) / 2 exactly.
  Bitmap source(2, 1);
  const std::uint8_t values[] = {0, 0, 0, 1, 3, 5};
  source.Pixels.assign(std::begin(values), std::end(values));
  const Bitmap result = Resampled(source, 3, 1, ResampleFilterNamed("Triangle"));
  EXPECT_EQ(result.Pixels, (std::vector<std::uint8_t>{0, 0, 0, 0, 2, 2, 1, 3, 5}));
}

TEST(ResampleBitmap, SameSizeWithBoxOrTriangleIsTheSource) {
  for (const char* name : {"Box", "Triangle"})
    for (auto [width, height] : {std::pair{17, 11}, std::pair{1, 1}, std::pair{1, 6}}) {
      const Bitmap source = NoisePicture(width, height, 3);
      EXPECT_EQ(Resampled(source, width, height, ResampleFilterNamed(name)).Pixels, source.Pixels)
          << name << " " << width << "x" << height;
    }
}

TEST(ResampleBitmap, SourceWithoutPixelsIsTooSmallAndLeavesTheDestination) {
  for (auto [width, height] : {std::pair{10, 0}, std::pair{0, 10}, std::pair{0, 0}}) {
    Bitmap destination(4, 3);
    destination.Pixels.assign(destination.Pixels.size(), 77);
    const std::vector<std::uint8_t> before = destination.Pixels;
    try {
      ResampleBitmap(Bitmap(width, height), destination, Lanczos3.Filter, Lanczos3.Support);
      ADD_FAILURE() << width << "x" << height << " was accepted";
    } catch (const ResampleError& error) {
      EXPECT_STREQ(error.what(), "Source bitmap too small");
    }
    EXPECT_EQ(destination.Pixels, before);
  }
}

TEST(ResampleAxisContributors, PhotoReductionMapsTheLastPixelsOntoEachOther) {
  for (auto [source, destination] : {std::pair{2000, 640}, std::pair{1500, 480}}) {
    const ResampleContributors axis =
        ResampleAxisContributors(source, destination, Lanczos3.Filter, Lanczos3.Support);
    EXPECT_EQ(axis.Scale, float(destination - 1) / float(source - 1));
    ASSERT_EQ(axis.Count.size(), std::size_t(destination));
    auto heaviest = [&](int i) {
      std::size_t best = i * axis.Stride;
      for (std::size_t k = best; k < i * axis.Stride + axis.Count[i]; ++k)
        if (axis.Weight[k] > axis.Weight[best]) best = k;
      return axis.Pixel[best];
    };
    EXPECT_EQ(heaviest(0), 0);
    EXPECT_EQ(heaviest(destination - 1), source - 1);
    // Lanczos3 stretched over 1 / scale source pixels on each side: about 19 weights.
    EXPECT_LE(axis.Count[destination - 1], int(2 * Lanczos3.Support / axis.Scale + 2));
    EXPECT_GE(axis.Count[destination - 1], int(2 * Lanczos3.Support / axis.Scale - 2));
  }
}

TEST(ResampleBitmap, PhotoReductionKeepsTheCornersOfASmoothPicture) {
  const Bitmap source = GradientPicture(2000, 1500);
  const Bitmap reduced = Resampled(source, 640, 480, Lanczos3);
  auto pixelNear = [](const std::uint8_t* a, const std::uint8_t* b) {
    for (int channel = 0; channel < 3; ++channel)
      if (std::abs(a[channel] - b[channel]) > 2) return false;
    return true;
  };
  EXPECT_TRUE(pixelNear(reduced.Row(0), source.Row(0)));
  EXPECT_TRUE(pixelNear(reduced.Row(479) + 639 * 3, source.Row(1499) + 1999 * 3));
  EXPECT_TRUE(pixelNear(reduced.Row(0) + 639 * 3, source.Row(0) + 1999 * 3));
  EXPECT_TRUE(pixelNear(reduced.Row(479), source.Row(1499)));
}

TEST(ResampleBitmap, ThreadsGiveTheSameBytes) {
  WorkerPool two(2), five(5), many(40); // more workers than row blocks in the last case
  WorkerPool* pools[] = {&two, &five, &many};
  const GoldenCase cases[] = {
      {"Lanczos3", 2000, 1500, 640, 480},
      {"Lanczos3", 2000, 1500, 120, 90},
      {"Mitchell", 333, 77, 1000, 301}, // enlargement, rows not a multiple of any block
      {"Box", 19, 3, 7, 2},             // fewer row blocks than workers
  };
  for (const GoldenCase& c : cases) {
    const Bitmap source = NoisePicture(c.SourceWidth, c.SourceHeight, 11);
    const ResampleFilter& filter = ResampleFilterNamed(c.Filter);
    const Bitmap single = Resampled(source, c.Width, c.Height, filter);
    for (WorkerPool* workers : pools)
      EXPECT_EQ(Resampled(source, c.Width, c.Height, filter, workers).Pixels, single.Pixels)
          << c.Width << "x" << c.Height << " with " << workers->Size() << " threads";
  }
}

TEST(ResampleBitmap, OnePixelDestinationIsTheAverageOfTheSource) {
  // Box over the whole row gives each source pixel the weight 1 / width: the row's mean.
  Bitmap row(50, 1);
  for (int x = 0; x < 50; ++x)
    for (int channel = 0; channel < 3; ++channel)
      row.Row(0)[x * 3 + channel] = static_cast<std::uint8_t>(4 * x + channel);
  EXPECT_EQ(Resampled(row, 1, 1, ResampleFilterNamed("Box")).Pixels,
            (std::vector<std::uint8_t>{98, 99, 100}));

  // Every filter keeps a flat colour flat (its weights sum to about 1).
  Bitmap flat(40, 30);
  flat.Pixels.assign(flat.Pixels.size(), 200);
  for (const ResampleFilter& filter : ResampleFilterTable)
    for (auto [width, height] : {std::pair{1, 1}, std::pair{1, 30}, std::pair{40, 1}}) {
      const Bitmap result = Resampled(flat, width, height, filter);
      for (std::uint8_t value : result.Pixels)
        ASSERT_NEAR(value, 200, 2) << filter.Name << " to " << width << "x" << height;
    }
}

TEST(ResampleAxisContributors, SmallSourcesReflectUntilInside) {
  const std::pair<int, int> sizes[] = {{2, 1}, {2, 3}, {3, 40}, {1, 5}, {5, 2}, {4, 1}, {7, 3}};
  for (const ResampleFilter& filter : ResampleFilterTable)
    for (auto [source, destination] : sizes) {
      const ResampleContributors axis =
          ResampleAxisContributors(source, destination, filter.Filter, filter.Support);
      ASSERT_EQ(axis.Count.size(), std::size_t(destination));
      for (int i = 0; i < destination; ++i)
        for (int k = 0; k < axis.Count[i]; ++k) {
          const std::int32_t pixel = axis.Pixel[i * axis.Stride + k];
          ASSERT_TRUE(pixel >= 0 && pixel < source)
              << filter.Name << " " << source << " -> " << destination << ": " << pixel;
        }
    }
}

TEST(ResampleBitmap, SmallSourcesKeepAFlatColourFlat) {
  const std::pair<int, int> sizes[] = {{2, 1}, {2, 3}, {3, 40}, {1, 5}, {5, 2}};
  for (auto [source, destination] : sizes) {
    Bitmap flat(source, source);
    flat.Pixels.assign(flat.Pixels.size(), 100);
    for (std::uint8_t value : Resampled(flat, destination, destination, Lanczos3).Pixels)
      ASSERT_NEAR(value, 100, 2) << source << " -> " << destination;
  }
}

} // namespace
} // namespace orvane
