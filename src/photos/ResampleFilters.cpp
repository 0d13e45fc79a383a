#include "photos/ResampleFilters.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace orvane {

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

// 1 on (-0.5, 0.5]: the two edges differ so that a sample halfway between two pixels
// belongs to exactly one of them.
float BoxFilter(float x) {
  return x > -0.5f && x <= 0.5f ? 1.0f : 0.0f;
}

float TriangleFilter(float x) {
  const long double t = std::fabs(static_cast<long double>(x));
  return t < 1 ? static_cast<float>(1 - t) : 0.0f;
}

float HermiteFilter(float x) {
  const long double t = std::fabs(static_cast<long double>(x));
  return t < 1 ? static_cast<float>((2 * t - 3) * t * t + 1) : 0.0f;
}

float BellFilter(float x) {
  const long double t = std::fabs(static_cast<long double>(x));
  if (t < 0.5L) return static_cast<float>(0.75L - t * t);
  if (t < 1.5L) return static_cast<float>(0.5L * (t - 1.5L) * (t - 1.5L));
  return 0.0f;
}

float BSplineFilter(float x) {
  const long double t = std::fabs(static_cast<long double>(x));
  if (t < 1) return static_cast<float>(0.5L * t * t * t - t * t + 2.0L / 3.0L);
  if (t < 2) return static_cast<float>((2 - t) * (2 - t) * (2 - t) / 6);
  return 0.0f;
}

// sin(pi x) for x >= 0. Taking away the nearest integer first (exact in extended precision)
// keeps the arguments of sin and cos within pi / 4, where they are fast and lose nothing to the
// rounding of pi; the result is exactly 0 at the integers.
long double SinPi(long double x) {
  // The nearest integer in double precision: exact for these small values, and without the
  // slow rounding-mode switches of the x87 conversions.
  const int whole = static_cast<int>(std::floor(static_cast<double>(x) + 0.5));
  const long double rest = x - whole; // about -0.5 .. 0.5
  const long double sine = std::fabs(rest) <= 0.25L
                               ? std::sin(Pi * rest)
                               : std::copysign(std::cos(Pi * (0.5L - std::fabs(rest))), rest);
  return whole % 2 ? -sine : sine;
}

long double Sinc(long double x) {
  return x == 0 ? 1.0L : SinPi(x) / (Pi * x);
}

float Lanczos3Filter(float x) {
  const long double t = std::fabs(static_cast<long double>(x));
  return t < 3 ? static_cast<float>(Sinc(t) * Sinc(t / 3)) : 0.0f;
}

// Mitchell-Netravali cubic with B = C = 1/3.
float MitchellFilter(float x) {
  const long double t = std::fabs(static_cast<long double>(x));
  if (t < 1) return static_cast<float>((7 * t * t * t - 12 * t * t + 16.0L / 3.0L) / 6);
  if (t < 2)
    return static_cast<float>((-7.0L / 3.0L * t * t * t + 12 * t * t - 20 * t + 32.0L / 3.0L) / 6);
  return 0.0f;
}

} // namespace

const std::array<ResampleFilter, 7> ResampleFilterTable = {{
    {"Box", BoxFilter, 0.5f},
    {"Triangle", TriangleFilter, 1.0f},
    {"Hermite", HermiteFilter, 1.0f},
    {"Bell", BellFilter, 1.5f},
    {"B-Spline", BSplineFilter, 2.0f},
    {"Lanczos3", Lanczos3Filter, 3.0f},
    {"Mitchell", MitchellFilter, 2.0f},
}};

const ResampleFilter& ResampleFilterNamed(std::string_view name) {
  for (const ResampleFilter& entry : ResampleFilterTable)
    if (entry.Name == name) return entry;
  throw std::invalid_argument("Unknown resampling filter: " + std::string(name));
}

} // namespace orvane
