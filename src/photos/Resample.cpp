#include "photos/Resample.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace orvane {

namespace {

// The horizontal pass filters this many source rows at once: their values are interleaved so
// that one contributor weight multiplies a short contiguous run (one value per row), which the
// compiler turns into vector instructions without changing any row's order of operations.
constexpr int LaneCount = 8;

// The vertical pass sums this many values of a destination row at a time, kept in registers
// across all the contributors of that row.
constexpr int ChunkSize = 32;

// Adding and taking away 1.5 * 2^23 rounds a float below 2^22 to the nearest integer, halves to
// even, in vectorisable float arithmetic.
constexpr float RoundingShift = 12582912.0f;

float AxisScale(int sourceSize, int destinationSize) {
  if (sourceSize == 1) return static_cast<float>(destinationSize) / static_cast<float>(sourceSize);
  if (destinationSize == 1) return 1.0f / static_cast<float>(sourceSize);
  return static_cast<float>(destinationSize - 1) / static_cast<float>(sourceSize - 1);
}

float PixelCentre(int i, int sourceSize, int destinationSize, float scale) {
  if (destinationSize == 1 && sourceSize > 1) return static_cast<float>(sourceSize - 1) / 2.0f;
  return static_cast<float>(i) / scale;
}

int Mirror(int j, int size) {
  while (j < 0 || j >= size)
    j = j < 0 ? -j : 2 * size - 1 - j;
  return j;
}

// 0 below 0 (and for a NaN), 255 above 255, else the nearest integer with halves to even.
float ClampChannel(float sum) {
  float value = sum > 0.0f ? sum : 0.0f;
  value = value < 255.0f ? value : 255.0f;
  return (value + RoundingShift) - RoundingShift;
}

// The result of the horizontal pass: destination width x source height, each channel a float
// holding an integer 0..255. Rows are padded to whole chunks of the vertical pass.
struct WorkRows {
  std::size_t Stride;
  std::vector<float> Values;

  WorkRows(int width, int height)
      : Stride((static_cast<std::size_t>(width) * 3 + ChunkSize - 1) / ChunkSize * ChunkSize),
        Values(Stride * height) {}
  float* Row(int y) { return Values.data() + Stride * y; }
  const float* Row(int y) const { return Values.data() + Stride * y; }
};

// Source rows firstRow.. (LaneCount of them, fewer at the bottom) into the work rows. lanes has
// room for source.Width * 3 * LaneCount values.
void FilterRowBlock(const Bitmap& source, int firstRow, const ResampleContributors& columns,
                    float* lanes, WorkRows& work) {
  const int rowCount = std::min(LaneCount, source.Height - firstRow);
  const std::uint8_t* rows[LaneCount];
  for (int lane = 0; lane < LaneCount; ++lane) // missing rows repeat the last; never stored
    rows[lane] = source.Row(firstRow + std::min(lane, rowCount - 1));
  const std::size_t valueCount = static_cast<std::size_t>(source.Width) * 3;
  for (std::size_t v = 0; v < valueCount; ++v)
    for (int lane = 0; lane < LaneCount; ++lane)
      lanes[v * LaneCount + lane] = rows[lane][v];

  const int destinationWidth = static_cast<int>(columns.First.size()) - 1;
  for (int i = 0; i < destinationWidth; ++i) {
    float sums[3 * LaneCount] = {};
    for (std::size_t k = columns.First[i]; k < columns.First[i + 1]; ++k) {
      const float weight = columns.Weight[k];
      const float* pixel = lanes + static_cast<std::size_t>(columns.Pixel[k]) * 3 * LaneCount;
      for (int e = 0; e < 3 * LaneCount; ++e)
        sums[e] += weight * pixel[e];
    }
    for (int lane = 0; lane < rowCount; ++lane) {
      float* out = work.Row(firstRow + lane) + static_cast<std::size_t>(i) * 3;
      for (int channel = 0; channel < 3; ++channel)
        out[channel] = ClampChannel(sums[channel * LaneCount + lane]);
    }
  }
}

// Destination row r from the work rows its contributors name.
void FilterColumns(const WorkRows& work, const ResampleContributors& rows, int r, Bitmap& out) {
  std::uint8_t* row = out.Row(r);
  const std::size_t valueCount = static_cast<std::size_t>(out.Width) * 3;
  for (std::size_t start = 0; start < valueCount; start += ChunkSize) {
    float sums[ChunkSize] = {};
    for (std::size_t k = rows.First[r]; k < rows.First[r + 1]; ++k) {
      const float weight = rows.Weight[k];
      const float* values = work.Row(rows.Pixel[k]) + start;
      for (int e = 0; e < ChunkSize; ++e)
        sums[e] += weight * values[e];
    }
    const std::size_t count = std::min<std::size_t>(ChunkSize, valueCount - start);
    for (std::size_t e = 0; e < count; ++e)
      row[start + e] = static_cast<std::uint8_t>(ClampChannel(sums[e]));
  }
}

// Runs filter(part, first, last) over [0, count) split into at most threadCount contiguous
// parts, part 0 on the calling thread. Every item is computed the same way whatever the split.
template <typename Filter> void SpreadOverThreads(int partCount, int count, const Filter& filter) {
  auto bound = [&](int part) {
    return static_cast<int>(static_cast<long long>(count) * part / partCount);
  };
  std::vector<std::jthread> helpers;
  for (int part = 1; part < partCount; ++part)
    helpers.emplace_back([&, part] { filter(part, bound(part), bound(part + 1)); });
  filter(0, 0, bound(1));
}

} // namespace

ResampleContributors ResampleAxisContributors(int sourceSize, int destinationSize,
                                              ResampleFilterFunction filter, float support) {
  ResampleContributors result;
  result.Scale = AxisScale(sourceSize, destinationSize);
  // A reduction stretches the filter over 1 / scale source pixels and lowers it to match.
  const bool reducing = result.Scale < 1.0f;
  const float width = reducing ? support / result.Scale : support;
  const float filterScale = reducing ? 1.0f / result.Scale : 1.0f;
  result.First.reserve(static_cast<std::size_t>(destinationSize) + 1);
  for (int i = 0; i < destinationSize; ++i) {
    result.First.push_back(result.Pixel.size());
    const float centre = PixelCentre(i, sourceSize, destinationSize, result.Scale);
    const int left = static_cast<int>(std::floor(centre - width));
    const int right = static_cast<int>(std::ceil(centre + width));
    for (int j = left; j <= right; ++j) {
      const float weight = filter((centre - static_cast<float>(j)) / filterScale) / filterScale;
      if (weight == 0.0f) continue;
      result.Pixel.push_back(Mirror(j, sourceSize));
      result.Weight.push_back(weight);
    }
  }
  result.First.push_back(result.Pixel.size());
  return result;
}

void ResampleBitmap(const Bitmap& source, Bitmap& destination, ResampleFilterFunction filter,
                    float support, unsigned threadCount) {
  if (source.Width < 1 || source.Height < 1) throw ResampleError("Source bitmap too small");
  if (destination.Empty()) {
    destination.Pixels.clear();
    return;
  }
  destination.Pixels.resize(static_cast<std::size_t>(destination.Width) * destination.Height * 3);

  const ResampleContributors columns =
      ResampleAxisContributors(source.Width, destination.Width, filter, support);
  const ResampleContributors rows =
      ResampleAxisContributors(source.Height, destination.Height, filter, support);
  WorkRows work(destination.Width, source.Height);

  const int blockCount = (source.Height + LaneCount - 1) / LaneCount;
  int partCount = static_cast<int>(std::clamp<unsigned>(threadCount, 1, blockCount));
  std::vector<std::vector<float>> lanes(
      partCount, std::vector<float>(static_cast<std::size_t>(source.Width) * 3 * LaneCount));
  SpreadOverThreads(partCount, blockCount, [&](int part, int first, int last) {
    for (int block = first; block < last; ++block)
      FilterRowBlock(source, block * LaneCount, columns, lanes[part].data(), work);
  });

  partCount = static_cast<int>(std::clamp<unsigned>(threadCount, 1, destination.Height));
  SpreadOverThreads(partCount, destination.Height, [&](int, int first, int last) {
    for (int r = first; r < last; ++r)
      FilterColumns(work, rows, r, destination);
  });
}

} // namespace orvane
