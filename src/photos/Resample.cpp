#include "photos/Resample.h"

#include "photos/ChunkQueue.h"
#include "photos/ScratchMemory.h"
#include "photos/WorkerPool.h"

#include <algorithm>
#include <barrier>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

namespace orvane {

namespace {

// Four floats handled as one value: the compiler maps it onto a vector register
// of the target and does the same IEEE operation on each element, so a vector
// sum gives the bytes of four scalar sums done one after the other.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

// The horizontal pass filters eight source rows at once, as two vectors per
// value.
constexpr int LaneCount = 8;
constexpr int HalvesPerValue = LaneCount / 4;

// The vertical pass sums this many vectors of a destination row at a time, kept
// in registers across all the contributors of that row.
constexpr int ChunkVectors = 8;

// Adding and taking away 1.5 * 2^23 rounds a float below 2^22 to the nearest
// integer, halves to even, in plain float arithmetic that vectorises.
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

Float4 Broadcast(float value) {
  return Float4{} + value;
}

// Per element: 0 below 0 (and for a NaN), 255 above 255, else the nearest
// integer with halves to even.
Float4 ClampChannel(Float4 sums) {
  const Float4 zero = {}, top = Broadcast(255.0f), shift = Broadcast(RoundingShift);
  sums = sums > zero ? sums : zero;
  sums = sums < top ? sums : top;
  return (sums + shift) - shift;
}

// The result of the horizontal pass: destination width x source height, each
// channel a float holding an integer 0..255, rows padded with zeros to whole
// chunks of the vertical pass. Left uninitialised here: the horizontal pass
// writes every value, in the threads that use them.
struct WorkRows {
  std::size_t Stride; // in vectors
  ScratchArray<Float4> Values;

  WorkRows(int width, int height)
      : Stride((static_cast<std::size_t>(width) * 3 + ChunkVectors * 4 - 1) / (ChunkVectors * 4) *
               ChunkVectors),
        Values(TakeScratch<Float4>(Stride * height)) {}
  Float4* Row(int y) { return Values.get() + Stride * y; }
  const Float4* Row(int y) const { return Values.get() + Stride * y; }
};

// The low or high halves of a and b interleaved in units of Unit bytes (the
// unpack instructions of vector units).
template <int Unit> Bytes16 InterleaveLow(Bytes16 a, Bytes16 b) {
  if constexpr (Unit == 1)
    return __builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
  else if constexpr (Unit == 2)
    return __builtin_shufflevector(a, b, 0, 1, 16, 17, 2, 3, 18, 19, 4, 5, 20, 21, 6, 7, 22, 23);
  else
    return __builtin_shufflevector(a, b, 0, 1, 2, 3, 16, 17, 18, 19, 4, 5, 6, 7, 20, 21, 22, 23);
}

template <int Unit> Bytes16 InterleaveHigh(Bytes16 a, Bytes16 b) {
  if constexpr (Unit == 1)
    return __builtin_shufflevector(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15,
                                   31);
  else if constexpr (Unit == 2)
    return __builtin_shufflevector(a, b, 8, 9, 24, 25, 10, 11, 26, 27, 12, 13, 28, 29, 14, 15, 30,
                                   31);
  else
    return __builtin_shufflevector(a, b, 8, 9, 10, 11, 24, 25, 26, 27, 12, 13, 14, 15, 28, 29, 30,
                                   31);
}

// One round of the transposition: vector p interleaved with vector p + 4.
template <int Unit> void InterleaveRound(Bytes16 vectors[LaneCount]) {
  Bytes16 next[LaneCount];
  for (int p = 0; p < LaneCount / 2; ++p) {
    next[p * 2] = InterleaveLow<Unit>(vectors[p], vectors[p + LaneCount / 2]);
    next[p * 2 + 1] = InterleaveHigh<Unit>(vectors[p], vectors[p + LaneCount / 2]);
  }
  std::copy(next, next + LaneCount, vectors);
}

Float4 ToFloats(Bytes16 littleEndianWords) {
  return __builtin_convertvector(std::bit_cast<Int4>(littleEndianWords), Float4);
}

// Values v.. v + 15 of the eight rows into lanes, two vectors per value (rows
// 0-3, rows 4-7): an 8 x 16 byte transposition in three rounds of interleaving
// (by bytes, pairs, quads), then widening to floats by interleaving with zeros.
// Loading the rows in bit-reversed order makes the rounds end with vector n
// holding values 2n and 2n + 1 of rows 0 to 7 in order.
void InterleaveSixteen(const std::uint8_t* const rows[LaneCount], std::size_t v, Float4* lanes) {
  constexpr int BitReversed[LaneCount] = {0, 4, 2, 6, 1, 5, 3, 7};
  Bytes16 vectors[LaneCount];
  for (int lane = 0; lane < LaneCount; ++lane)
    std::memcpy(&vectors[lane], rows[BitReversed[lane]] + v, sizeof(Bytes16));
  InterleaveRound<1>(vectors);
  InterleaveRound<2>(vectors);
  InterleaveRound<4>(vectors);
  const Bytes16 zero = {};
  for (int n = 0; n < LaneCount; ++n) {
    const Bytes16 even = InterleaveLow<1>(vectors[n], zero),
                  odd = InterleaveHigh<1>(vectors[n], zero);
    lanes[4 * n] = ToFloats(InterleaveLow<2>(even, zero));
    lanes[4 * n + 1] = ToFloats(InterleaveHigh<2>(even, zero));
    lanes[4 * n + 2] = ToFloats(InterleaveLow<2>(odd, zero));
    lanes[4 * n + 3] = ToFloats(InterleaveHigh<2>(odd, zero));
  }
}

// Source rows firstRow.. (LaneCount of them, fewer at the bottom) into the work
// rows. Their values are first interleaved so that each contributor weight
// multiplies a few whole vectors. source holds width x height pixels as
// Bitmap::Pixels does; lanes has room for width * 3 * HalvesPerValue vectors.
void FilterRowBlock(const std::uint8_t* source, int width, int height, int firstRow,
                    const ResampleContributors& columns, Float4* lanes, WorkRows& work) {
  const int rowCount = std::min(LaneCount, height - firstRow);
  const std::size_t valueCount = static_cast<std::size_t>(width) * 3;
  const std::uint8_t* rows[LaneCount];
  for (int lane = 0; lane < LaneCount; ++lane) // missing rows repeat the last; never stored
    rows[lane] =
        source + valueCount * static_cast<std::size_t>(firstRow + std::min(lane, rowCount - 1));
  std::size_t v = 0;
  for (; v + 16 <= valueCount; v += 16)
    InterleaveSixteen(rows, v, lanes + v * HalvesPerValue);
  for (; v < valueCount; ++v)
    for (int lane = 0; lane < LaneCount; ++lane)
      lanes[v * HalvesPerValue + lane / 4][lane % 4] = rows[lane][v];

  constexpr int SumCount = 3 * HalvesPerValue;
  const int destinationWidth = static_cast<int>(columns.Count.size());
  for (int i = 0; i < destinationWidth; ++i) {
    const std::int32_t* pixels = columns.Pixel.data() + i * columns.Stride;
    const float* weights = columns.Weight.data() + i * columns.Stride;
    Float4 sums[SumCount] = {};
    for (int k = 0; k < columns.Count[i]; ++k) {
      const Float4 weight = Broadcast(weights[k]);
      const Float4* pixel = lanes + static_cast<std::size_t>(pixels[k]) * SumCount;
      for (int s = 0; s < SumCount; ++s)
        sums[s] += weight * pixel[s];
    }
    for (Float4& sum : sums)
      sum = ClampChannel(sum);
    for (int lane = 0; lane < rowCount; ++lane) {
      Float4* out = work.Row(firstRow + lane);
      for (int channel = 0; channel < 3; ++channel) {
        const std::size_t at = static_cast<std::size_t>(i) * 3 + channel;
        out[at / 4][at % 4] = sums[channel * HalvesPerValue + lane / 4][lane % 4];
      }
    }
  }
  for (int lane = 0; lane < rowCount; ++lane) {
    Float4* out = work.Row(firstRow + lane);
    for (std::size_t at = static_cast<std::size_t>(destinationWidth) * 3; at < work.Stride * 4;
         ++at)
      out[at / 4][at % 4] = 0.0f;
  }
}

// Destination row r from the work rows its contributors name.
void FilterColumns(const WorkRows& work, const ResampleContributors& rows, int r, Bitmap& out) {
  std::uint8_t* row = out.Row(r);
  const std::size_t valueCount = static_cast<std::size_t>(out.Width) * 3;
  for (std::size_t start = 0; start * 4 < valueCount; start += ChunkVectors) {
    Float4 sums[ChunkVectors] = {};
    const std::int32_t* pixels = rows.Pixel.data() + r * rows.Stride;
    const float* weights = rows.Weight.data() + r * rows.Stride;
    for (int k = 0; k < rows.Count[r]; ++k) {
      const Float4 weight = Broadcast(weights[k]);
      const Float4* values = work.Row(pixels[k]) + start;
      for (int c = 0; c < ChunkVectors; ++c)
        sums[c] += weight * values[c];
    }
    for (int c = 0; c < ChunkVectors; ++c) {
      const Float4 clamped = ClampChannel(sums[c]);
      const std::size_t first = (start + c) * 4;
      for (int e = 0; e < 4 && first + e < valueCount; ++e)
        row[first + e] = static_cast<std::uint8_t>(clamped[e]);
    }
  }
}

// One axis: what its contributor lists depend on.
struct Axis {
  int SourceSize;
  int DestinationSize;
  ResampleFilterFunction Filter;
  float Scale;
  float Width;       // of the filter window, in source pixels
  float FilterScale; // a reduction stretches the filter by 1 / scale and lowers
                     // it to match

  Axis(int sourceSize, int destinationSize, ResampleFilterFunction filter, float support)
      : SourceSize(sourceSize), DestinationSize(destinationSize), Filter(filter),
        Scale(AxisScale(sourceSize, destinationSize)),
        Width(Scale < 1.0f ? support / Scale : support),
        FilterScale(Scale < 1.0f ? 1.0f / Scale : 1.0f) {}

  float Centre(int i) const { return PixelCentre(i, SourceSize, DestinationSize, Scale); }
  int Left(float centre) const { return static_cast<int>(std::floor(centre - Width)); }
  int Right(float centre) const { return static_cast<int>(std::ceil(centre + Width)); }
};

// Lists with room for the widest window of the axis, none computed yet.
ResampleContributors EmptyContributors(const Axis& axis) {
  ResampleContributors lists;
  lists.Scale = axis.Scale;
  for (int i = 0; i < axis.DestinationSize; ++i) {
    const float centre = axis.Centre(i);
    lists.Stride = std::max<std::size_t>(lists.Stride, axis.Right(centre) - axis.Left(centre) + 1);
  }
  lists.Count.resize(axis.DestinationSize);
  lists.Pixel.resize(axis.DestinationSize * lists.Stride);
  lists.Weight.resize(axis.DestinationSize * lists.Stride);
  return lists;
}

// The contributors of destination pixels [first, last).
void ComputeContributors(const Axis& axis, int first, int last, ResampleContributors& lists) {
  for (int i = first; i < last; ++i) {
    const float centre = axis.Centre(i);
    std::int32_t* pixels = lists.Pixel.data() + i * lists.Stride;
    float* weights = lists.Weight.data() + i * lists.Stride;
    int count = 0;
    for (int j = axis.Left(centre); j <= axis.Right(centre); ++j) {
      const float weight =
          axis.Filter((centre - static_cast<float>(j)) / axis.FilterScale) / axis.FilterScale;
      if (weight == 0.0f) continue;
      pixels[count] = Mirror(j, axis.SourceSize);
      weights[count] = weight;
      ++count;
    }
    lists.Count[i] = count;
  }
}

} // namespace

ResampleContributors ResampleAxisContributors(int sourceSize, int destinationSize,
                                              ResampleFilterFunction filter, float support) {
  const Axis axis(sourceSize, destinationSize, filter, support);
  ResampleContributors lists = EmptyContributors(axis);
  ComputeContributors(axis, 0, destinationSize, lists);
  return lists;
}

struct BitmapResampler::State {
  Axis Across, Down;
  ResampleContributors Columns, Rows;
  WorkRows Work;
  std::size_t LaneSize;
  ScratchArray<Float4> Lanes; // one part per worker
  Bitmap& Destination;

  State(int sourceWidth, int sourceHeight, Bitmap& destination, ResampleFilterFunction filter,
        float support, int workerCount)
      : Across(sourceWidth, destination.Width, filter, support),
        Down(sourceHeight, destination.Height, filter, support), Columns(EmptyContributors(Across)),
        Rows(EmptyContributors(Down)), Work(destination.Width, sourceHeight),
        LaneSize(static_cast<std::size_t>(sourceWidth) * 3 * HalvesPerValue),
        Lanes(TakeScratch<Float4>(LaneSize * workerCount)), Destination(destination) {}
};

BitmapResampler::BitmapResampler(int sourceWidth, int sourceHeight, Bitmap& destination,
                                 ResampleFilterFunction filter, float support, int workerCount)
    : sourceHeight_(sourceHeight) {
  if (sourceWidth < 1 || sourceHeight < 1) throw ResampleError("Source bitmap too small");
  const int width = std::max(destination.Width, 0), height = std::max(destination.Height, 0);
  destination.Pixels.resize(static_cast<std::size_t>(width) * height * 3);
  if (width > 0 && height > 0)
    state_ = std::make_unique<State>(sourceWidth, sourceHeight, destination, filter, support,
                                     std::max(workerCount, 1));
}

BitmapResampler::~BitmapResampler() = default;

int BitmapResampler::ContributorCount() const {
  return state_ ? state_->Across.DestinationSize + state_->Down.DestinationSize : 0;
}

void BitmapResampler::ComputeContributors(int first, int last) {
  const int width = state_->Across.DestinationSize;
  if (first < width)
    orvane::ComputeContributors(state_->Across, first, std::min(last, width), state_->Columns);
  if (last > width)
    orvane::ComputeContributors(state_->Down, std::max(first, width) - width, last - width,
                                state_->Rows);
}

int BitmapResampler::BlockCount() const {
  return (sourceHeight_ + LaneCount - 1) / LaneCount;
}

int BitmapResampler::BlockEnd(int block) const {
  return std::min(sourceHeight_, (block + 1) * LaneCount);
}

void BitmapResampler::FilterBlocks(const std::uint8_t* source, int first, int last, int worker) {
  if (!state_) return; // a destination without pixels needs no pass
  for (int block = first; block < last; ++block)
    FilterRowBlock(source, state_->Across.SourceSize, sourceHeight_, block * LaneCount,
                   state_->Columns, state_->Lanes.get() + state_->LaneSize * worker, state_->Work);
}

int BitmapResampler::DestinationRowCount() const {
  return state_ ? state_->Down.DestinationSize : 0;
}

void BitmapResampler::FilterDestinationRows(int first, int last) {
  for (int r = first; r < last; ++r)
    FilterColumns(state_->Work, state_->Rows, r, state_->Destination);
}

void ResampleBitmap(const Bitmap& source, Bitmap& destination, ResampleFilterFunction filter,
                    float support, WorkerPool* workers) {
  const int workerCount = workers ? workers->Size() : 1;
  BitmapResampler resampler(source.Width, source.Height, destination, filter, support, workerCount);
  ChunkQueue contributors(resampler.ContributorCount(), 32);
  ChunkQueue blocks(resampler.BlockCount(), 2);
  ChunkQueue destinationRows(resampler.DestinationRowCount(), 8);
  // Three phases, each finished by every worker before the next begins. Nothing
  // in them throws (all memory is allocated above), so every worker reaches
  // every phase boundary.
  std::barrier phases(workerCount);
  const auto work = [&](int worker) noexcept {
    contributors.Drain([&](int first, int last) { resampler.ComputeContributors(first, last); });
    phases.arrive_and_wait();
    blocks.Drain([&](int first, int last) {
      resampler.FilterBlocks(source.Pixels.data(), first, last, worker);
    });
    phases.arrive_and_wait();
    destinationRows.Drain(
        [&](int first, int last) { resampler.FilterDestinationRows(first, last); });
  };
  if (workers)
    workers->Run(work);
  else
    work(0);
}

} // namespace orvane
