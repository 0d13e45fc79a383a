#include "photos/Resample.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <thread>

namespace orvane {

namespace {

// Four floats handled as one value: the compiler maps it onto a vector register of the target
// and does the same IEEE operation on each element, so a vector sum gives the bytes of four
// scalar sums done one after the other.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

// The horizontal pass filters eight source rows at once, as two vectors per value.
constexpr int LaneCount = 8;
constexpr int HalvesPerValue = LaneCount / 4;

// The vertical pass sums this many vectors of a destination row at a time, kept in registers
// across all the contributors of that row.
constexpr int ChunkVectors = 8;

// Adding and taking away 1.5 * 2^23 rounds a float below 2^22 to the nearest integer, halves to
// even, in plain float arithmetic that vectorises.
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

// Per element: 0 below 0 (and for a NaN), 255 above 255, else the nearest integer with halves
// to even.
Float4 ClampChannel(Float4 sums) {
  const Float4 zero = {}, top = Broadcast(255.0f), shift = Broadcast(RoundingShift);
  sums = sums > zero ? sums : zero;
  sums = sums < top ? sums : top;
  return (sums + shift) - shift;
}

// The result of the horizontal pass: destination width x source height, each channel a float
// holding an integer 0..255, rows padded to whole chunks of the vertical pass.
struct WorkRows {
  std::size_t Stride; // in vectors
  std::vector<Float4> Values;

  WorkRows(int width, int height)
      : Stride((static_cast<std::size_t>(width) * 3 + ChunkVectors * 4 - 1) / (ChunkVectors * 4) *
               ChunkVectors),
        Values(Stride * height) {}
  Float4* Row(int y) { return Values.data() + Stride * y; }
  const Float4* Row(int y) const { return Values.data() + Stride * y; }
};

// The low or high halves of a and b interleaved in units of Unit bytes (the unpack
// instructions of vector units).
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

// Values v.. v + 15 of the eight rows into lanes, two vectors per value (rows 0-3, rows 4-7):
// an 8 x 16 byte transposition in three rounds of interleaving (by bytes, pairs, quads), then
// widening to floats by interleaving with zeros. Loading the rows in bit-reversed order makes
// the rounds end with vector n holding values 2n and 2n + 1 of rows 0 to 7 in order.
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

// Source rows firstRow.. (LaneCount of them, fewer at the bottom) into the work rows. Their
// values are first interleaved so that each contributor weight multiplies a few whole vectors.
// lanes has room for source.Width * 3 * HalvesPerValue vectors.
void FilterRowBlock(const Bitmap& source, int firstRow, const ResampleContributors& columns,
                    Float4* lanes, WorkRows& work) {
  const int rowCount = std::min(LaneCount, source.Height - firstRow);
  const std::uint8_t* rows[LaneCount];
  for (int lane = 0; lane < LaneCount; ++lane) // missing rows repeat the last; never stored
    rows[lane] = source.Row(firstRow + std::min(lane, rowCount - 1));
  const std::size_t valueCount = static_cast<std::size_t>(source.Width) * 3;
  std::size_t v = 0;
  for (; v + 16 <= valueCount; v += 16)
    InterleaveSixteen(rows, v, lanes + v * HalvesPerValue);
  for (; v < valueCount; ++v)
    for (int lane = 0; lane < LaneCount; ++lane)
      lanes[v * HalvesPerValue + lane / 4][lane % 4] = rows[lane][v];

  constexpr int SumCount = 3 * HalvesPerValue;
  const int destinationWidth = static_cast<int>(columns.First.size()) - 1;
  for (int i = 0; i < destinationWidth; ++i) {
    Float4 sums[SumCount] = {};
    for (std::size_t k = columns.First[i]; k < columns.First[i + 1]; ++k) {
      const Float4 weight = Broadcast(columns.Weight[k]);
      const Float4* pixel = lanes + static_cast<std::size_t>(columns.Pixel[k]) * SumCount;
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
}

// Destination row r from the work rows its contributors name.
void FilterColumns(const WorkRows& work, const ResampleContributors& rows, int r, Bitmap& out) {
  std::uint8_t* row = out.Row(r);
  const std::size_t valueCount = static_cast<std::size_t>(out.Width) * 3;
  for (std::size_t start = 0; start * 4 < valueCount; start += ChunkVectors) {
    Float4 sums[ChunkVectors] = {};
    for (std::size_t k = rows.First[r]; k < rows.First[r + 1]; ++k) {
      const Float4 weight = Broadcast(rows.Weight[k]);
      const Float4* values = work.Row(rows.Pixel[k]) + start;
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

// Items [0, count) cut into chunks of grain items, which threads take one after the other as
// they become free: a thread that the system holds back delays the end by one chunk only.
struct Chunks {
  int Count;
  int Grain;

  int ChunkCount() const { return (Count + Grain - 1) / Grain; }
  int First(int chunk) const { return chunk * Grain; }
  int Last(int chunk) const { return std::min(Count, (chunk + 1) * Grain); }
};

int WorkerCount(unsigned threadCount, Chunks chunks) {
  return static_cast<int>(std::clamp<unsigned>(threadCount, 1, std::max(chunks.ChunkCount(), 1)));
}

// Runs work(worker, chunk) for every chunk, on at most threadCount workers, worker 0 being the
// calling thread. Every item is computed the same way whatever thread takes it. An exception of
// any worker reaches the caller once all workers have ended.
template <typename Work>
void SpreadOverThreads(unsigned threadCount, Chunks chunks, const Work& work) {
  const int workerCount = WorkerCount(threadCount, chunks);
  std::atomic<int> nextChunk = 0;
  std::vector<std::exception_ptr> failures(workerCount);
  auto run = [&](int worker) {
    try {
      for (int chunk = nextChunk++; chunk < chunks.ChunkCount(); chunk = nextChunk++)
        work(worker, chunk);
    } catch (...) {
      failures[worker] = std::current_exception();
      nextChunk = chunks.ChunkCount(); // the others stop after their chunk
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (int worker = 1; worker < workerCount; ++worker)
      helpers.emplace_back(run, worker);
    run(0);
  }
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

// The contributors of destination pixels [first, last) into part, its First relative to it.
void ComputeContributors(int sourceSize, int destinationSize, ResampleFilterFunction filter,
                         float support, float scale, int first, int last,
                         ResampleContributors& part) {
  // A reduction stretches the filter over 1 / scale source pixels and lowers it to match.
  const bool reducing = scale < 1.0f;
  const float width = reducing ? support / scale : support;
  const float filterScale = reducing ? 1.0f / scale : 1.0f;
  part.First.reserve(static_cast<std::size_t>(last - first));
  for (int i = first; i < last; ++i) {
    part.First.push_back(part.Pixel.size());
    const float centre = PixelCentre(i, sourceSize, destinationSize, scale);
    const int left = static_cast<int>(std::floor(centre - width));
    const int right = static_cast<int>(std::ceil(centre + width));
    for (int j = left; j <= right; ++j) {
      const float weight = filter((centre - static_cast<float>(j)) / filterScale) / filterScale;
      if (weight == 0.0f) continue;
      part.Pixel.push_back(Mirror(j, sourceSize));
      part.Weight.push_back(weight);
    }
  }
}

} // namespace

ResampleContributors ResampleAxisContributors(int sourceSize, int destinationSize,
                                              ResampleFilterFunction filter, float support,
                                              unsigned threadCount) {
  ResampleContributors result;
  result.Scale = AxisScale(sourceSize, destinationSize);
  const Chunks chunks{destinationSize, 32};
  std::vector<ResampleContributors> parts(std::max(chunks.ChunkCount(), 0));
  SpreadOverThreads(threadCount, chunks, [&](int, int chunk) {
    ComputeContributors(sourceSize, destinationSize, filter, support, result.Scale,
                        chunks.First(chunk), chunks.Last(chunk), parts[chunk]);
  });
  for (const ResampleContributors& part : parts) {
    for (std::size_t first : part.First)
      result.First.push_back(result.Pixel.size() + first);
    result.Pixel.insert(result.Pixel.end(), part.Pixel.begin(), part.Pixel.end());
    result.Weight.insert(result.Weight.end(), part.Weight.begin(), part.Weight.end());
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
      ResampleAxisContributors(source.Width, destination.Width, filter, support, threadCount);
  const ResampleContributors rows =
      ResampleAxisContributors(source.Height, destination.Height, filter, support, threadCount);
  WorkRows work(destination.Width, source.Height);

  const Chunks blocks{(source.Height + LaneCount - 1) / LaneCount, 2};
  std::vector<std::vector<Float4>> lanes(
      WorkerCount(threadCount, blocks),
      std::vector<Float4>(static_cast<std::size_t>(source.Width) * 3 * HalvesPerValue));
  SpreadOverThreads(threadCount, blocks, [&](int worker, int chunk) {
    for (int block = blocks.First(chunk); block < blocks.Last(chunk); ++block)
      FilterRowBlock(source, block * LaneCount, columns, lanes[worker].data(), work);
  });

  const Chunks destinationRows{destination.Height, 8};
  SpreadOverThreads(threadCount, destinationRows, [&](int, int chunk) {
    for (int r = destinationRows.First(chunk); r < destinationRows.Last(chunk); ++r)
      FilterColumns(work, rows, r, destination);
  });
}

} // namespace orvane
