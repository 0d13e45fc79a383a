#pragma once
// Resizing of a bitmap to any size with a reconstruction filter, in two separable passes
// (horizontal into a work bitmap of destination width and source height, then vertical) over
// contributor lists computed once per destination column and once per destination row.
//
// The arithmetic is single precision throughout and fixed in its order, so that every build
// and every thread count gives the same bytes: the scale of an axis is (dst - 1) / (src - 1)
// (dst / src for a source of one pixel), the centre of destination pixel i is i / scale, each
// channel sum is accumulated from 0 over the contributors in order, and is clamped to 0..255
// with halves rounded to the even neighbour. The filter works on each channel alone, so the
// channel order of the bitmap does not matter.
//
// Two cases have a rule of our own:
// - A destination of 1 pixel along an axis from a larger source (the scale formula would give
//   0): the pixel covers the whole source; the scale is 1 / src and its centre is the middle of
//   the source, (src - 1) / 2. It is a filtered average of the whole row or column.
// - Positions outside the source reflect back into it: -j left of the first pixel, 2n - 1 - j
//   right of the last. When the filter window reaches further than one source width beyond an
//   edge (small sources, strong reductions of small sources), the reflection is repeated until
//   the position lies inside.
#include "photos/ResampleFilters.h"
#include "ui/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace orvane {

class WorkerPool;

// "Source bitmap too small": the source has no pixel in one direction.
class ResampleError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The contributors of every destination pixel along one axis, in the order computed: those of
// destination pixel i are Pixel[i * Stride + k] with Weight[i * Stride + k] for k below Count[i].
// Stride is the widest filter window of the axis. Zero weights are left out; weights are used as
// computed, not normalised.
struct ResampleContributors {
  float Scale = 0;
  std::size_t Stride = 0;
  std::vector<std::int32_t> Count;
  std::vector<std::int32_t> Pixel;
  std::vector<float> Weight;
};

ResampleContributors ResampleAxisContributors(int sourceSize, int destinationSize,
                                              ResampleFilterFunction filter, float support);

// Fills destination (its Width and Height set by the caller; its pixels are sized to them) with
// the resampled source. Throws ResampleError "Source bitmap too small" when the source is 0
// pixels wide or high, before touching the destination. With workers, the work is spread over
// them; the result is the same bytes as on the calling thread alone.
void ResampleBitmap(const Bitmap& source, Bitmap& destination, ResampleFilterFunction filter,
                    float support, WorkerPool* workers = nullptr);

// ResampleBitmap cut into steps, for callers that schedule the work themselves (over threads,
// or on source rows while the picture is still being decoded). Steps of one kind can run in any
// order and on any threads at once, and give the same bytes; but all contributors must be done
// before any block, and all blocks before any destination row.
class BitmapResampler {
public:
  // Checks the source size (ResampleError "Source bitmap too small") and sizes the destination
  // pixels to its Width and Height. workerCount is the number of threads that filter blocks.
  BitmapResampler(int sourceWidth, int sourceHeight, Bitmap& destination,
                  ResampleFilterFunction filter, float support, int workerCount);
  ~BitmapResampler();
  BitmapResampler(const BitmapResampler&) = delete;
  BitmapResampler& operator=(const BitmapResampler&) = delete;

  // Contributor lists: destination columns, then destination rows.
  int ContributorCount() const;
  void ComputeContributors(int first, int last);

  // The horizontal pass, in blocks of source rows. Block b reads source rows below BlockEnd(b)
  // from source, the pixels in the layout of Bitmap::Pixels; worker (0 .. workerCount - 1) names
  // the calling thread's working memory.
  int BlockCount() const;
  int BlockEnd(int block) const;
  void FilterBlocks(const std::uint8_t* source, int first, int last, int worker);

  // The vertical pass, into the destination.
  int DestinationRowCount() const;
  void FilterDestinationRows(int first, int last);

private:
  int sourceHeight_;
  struct State;
  std::unique_ptr<State> state_; // none for a destination without pixels
};

} // namespace orvane
