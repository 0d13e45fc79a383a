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
#include "photos/Bitmap.h"
#include "photos/ResampleFilters.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace orvane {

// "Source bitmap too small": the source has no pixel in one direction.
class ResampleError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The contributors of every destination pixel along one axis: the contributors of destination
// pixel i are Pixel[k] with Weight[k] for k in [First[i], First[i + 1]), in the order computed.
// Zero weights are left out; weights are used as computed, not normalised.
struct ResampleContributors {
  float Scale = 0;
  std::vector<std::size_t> First;
  std::vector<std::int32_t> Pixel;
  std::vector<float> Weight;
};

// threadCount > 1 computes parts of the lists on that many threads; the lists are the same.
ResampleContributors ResampleAxisContributors(int sourceSize, int destinationSize,
                                              ResampleFilterFunction filter, float support,
                                              unsigned threadCount = 1);

// Fills destination (its Width and Height set by the caller; its pixels are sized to them) with
// the resampled source. Throws ResampleError "Source bitmap too small" when the source is 0
// pixels wide or high, before touching the destination. threadCount > 1 spreads both passes over
// that many threads; the result is the same bytes as with one.
void ResampleBitmap(const Bitmap& source, Bitmap& destination, ResampleFilterFunction filter,
                    float support, unsigned threadCount = 1);

} // namespace orvane
