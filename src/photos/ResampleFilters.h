#pragma once
// The reconstruction filters of the resampler: a name, the filter's value at a distance x from
// a sample, and the support radius beyond which the filter is zero.
#include <array>
#include <string_view>

namespace orvane {

// The filters compute in extended precision and return their value rounded to single precision.
using ResampleFilterFunction = float (*)(float x);

struct ResampleFilter {
  std::string_view Name;
  ResampleFilterFunction Filter;
  float Support;
};

// "Box", "Triangle", "Hermite", "Bell", "B-Spline", "Lanczos3", "Mitchell", in that order.
extern const std::array<ResampleFilter, 7> ResampleFilterTable;

// The entry of ResampleFilterTable called name; throws std::invalid_argument for any other name.
const ResampleFilter& ResampleFilterNamed(std::string_view name);

} // namespace orvane
