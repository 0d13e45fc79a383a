#pragma once
// Working memory of the photo reductions (the decoded picture, the rows between the two passes)
// kept from one photo to the next. The system maps a large block anew for every request, clears
// each page on its first use and unmaps the block again when it is freed, stalling every thread
// of the process: for a reduction spread over the cores that costs as much as the resampling.
// Blocks given back here are kept, up to ScratchKeptBytes in all, and handed out again.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace orvane {

constexpr std::size_t ScratchKeptBytes = 128u << 20; // two reductions of 12-megapixel photos

// Gives a block back to the memory kept.
struct ScratchRelease {
  std::size_t Size = 0;
  void operator()(void* block) const;
};

template <typename T> using ScratchArray = std::unique_ptr<T[], ScratchRelease>;

struct ScratchBlock {
  void* Memory;
  std::size_t Size; // at least the size asked for
};

// A block of at least size bytes, aligned for any vector type, its contents left as they are:
// a block kept, or a new one (std::bad_alloc when the system has none).
ScratchBlock TakeScratchBlock(std::size_t size);

// count values of T, not initialised.
template <typename T> ScratchArray<T> TakeScratch(std::size_t count) {
  static_assert(std::is_trivially_default_constructible_v<T> &&
                std::is_trivially_destructible_v<T>);
  const ScratchBlock block = TakeScratchBlock(count * sizeof(T));
  return ScratchArray<T>(static_cast<T*>(block.Memory), ScratchRelease{block.Size});
}

} // namespace orvane
