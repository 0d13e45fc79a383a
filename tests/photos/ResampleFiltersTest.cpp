#include "photos/ResampleFilters.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orvane {
namespace {

TEST(ResampleFilterTable, NamesAndSupportsInOrder) {
  const std::pair<const char*, float> expected[] = {
      {"Box", 0.5f},      {"Triangle", 1.0f}, {"Hermite", 1.0f}, {"Bell", 1.5f},
      {"B-Spline", 2.0f}, {"Lanczos3", 3.0f}, {"Mitchell", 2.0f}};
  ASSERT_EQ(ResampleFilterTable.size(), std::size(expected));
  for (std::size_t i = 0; i < ResampleFilterTable.size(); ++i) {
    EXPECT_EQ(ResampleFilterTable[i].Name, expected[i].first);
    EXPECT_EQ(ResampleFilterTable[i].Support, expected[i].second);
  }
}

struct FilterPoint {
  const char* Name;
  float X;
  double Expected;
};

TEST(ResampleFilterTable, ValuesAtChosenPoints) {
  const FilterPoint points[] = {
      {"Box", 0.0f, 1.0},
      {"Box", 0.5f, 1.0}, // the right edge belongs to the box
      {"Box", -0.5f, 0.0},
      {"Box", 0.51f, 0.0},
      {"Triangle", 0.25f, 0.75},
      {"Triangle", -0.75f, 0.25},
      {"Triangle", 1.0f, 0.0},
      {"Hermite", 0.5f, 0.5},
      {"Hermite", -0.25f, 0.84375},
      {"Bell", 0.0f, 0.75},
      {"Bell", 1.0f, 0.125},
      {"Bell", -0.5f, 0.5},
      {"Bell", 1.5f, 0.0},
      {"B-Spline", 0.0f, 2.0 / 3.0},
      {"B-Spline", 1.0f, 1.0 / 6.0},
      {"B-Spline", -1.5f, 1.0 / 48.0},
      {"Lanczos3", 0.0f, 1.0},
      {"Lanczos3", 0.5f, 0.6079271},
      {"Lanczos3", -1.5f, -0.1350949},
      {"Lanczos3", 2.5f, 0.0243171},
      {"Lanczos3", 3.0f, 0.0},
      {"Mitchell", 0.0f, 8.0 / 9.0},
      {"Mitchell", 1.0f, 1.0 / 18.0},
      {"Mitchell", -1.5f, -0.0347222},
      {"Mitchell", 2.0f, 0.0},
  };
  for (const FilterPoint& point : points)
    EXPECT_NEAR(ResampleFilterNamed(point.Name).Filter(point.X), point.Expected, 1e-6)
        << point.Name << " at " << point.X;
}

TEST(ResampleFilterTable, ZeroBeyondSupport) {
  for (const ResampleFilter& entry : ResampleFilterTable)
    for (float x : {entry.Support + 0.001f, -entry.Support - 0.001f, 100.0f})
      EXPECT_EQ(entry.Filter(x), 0.0f) << entry.Name << " at " << x;
}

TEST(ResampleFilterNamed, UnknownNameThrows) {
  EXPECT_EQ(ResampleFilterNamed("Lanczos3").Filter, ResampleFilterTable[5].Filter);
  EXPECT_THROW(ResampleFilterNamed("lanczos3"), std::invalid_argument);
}

} // namespace
} // namespace orvane
