#include "photos/ScratchMemory.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

namespace orvane {

namespace {

// Cache lines, and so any vector register.
constexpr std::align_val_t ScratchAlignment{64};

class KeptBlocks {
public:
  ~KeptBlocks() {
    for (const ScratchBlock& block : blocks_)
      Free(block);
  }

  // The smallest block kept that holds size bytes, unless it is more than twice as large
  // (it is left for a larger request then); else a new one.
  ScratchBlock Take(std::size_t size) {
    size = std::max<std::size_t>(size, 1);
    {
      std::lock_guard lock(mutex_);
      auto best = blocks_.end();
      for (auto block = blocks_.begin(); block != blocks_.end(); ++block)
        if (block->Size >= size && block->Size / 2 <= size &&
            (best == blocks_.end() || block->Size < best->Size))
          best = block;
      if (best != blocks_.end()) {
        const ScratchBlock block = *best;
        keptBytes_ -= block.Size;
        blocks_.erase(best);
        return block;
      }
    }
    return {::operator new(size, ScratchAlignment), size};
  }

  // Keeps the block, letting go of the oldest ones kept beyond ScratchKeptBytes.
  void Give(void* memory, std::size_t size) {
    std::vector<ScratchBlock> dropped;
    {
      std::lock_guard lock(mutex_);
      blocks_.push_back({memory, size});
      keptBytes_ += blocks_.back().Size;
      while (keptBytes_ > ScratchKeptBytes) {
        keptBytes_ -= blocks_.front().Size;
        dropped.push_back(blocks_.front());
        blocks_.erase(blocks_.begin());
      }
    }
    for (const ScratchBlock& block : dropped) // outside the lock: unmapping takes a while
      Free(block);
  }

private:
  static void Free(const ScratchBlock& block) { ::operator delete(block.Memory, ScratchAlignment); }

  std::mutex mutex_;
  std::vector<ScratchBlock> blocks_; // oldest first
  std::size_t keptBytes_ = 0;
};

KeptBlocks& Kept() {
  static KeptBlocks kept;
  return kept;
}

} // namespace

ScratchBlock TakeScratchBlock(std::size_t size) {
  return Kept().Take(size);
}

void ScratchRelease::operator()(void* block) const {
  Kept().Give(block, Size);
}

} // namespace orvane
