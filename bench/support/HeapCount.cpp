#include "HeapCount.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace orvane::bench {

std::atomic<std::size_t> LiveHeapBytes{0};
std::atomic<std::size_t> PeakHeapBytes{0};

namespace {

void* Allocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  const std::size_t live = LiveHeapBytes += malloc_usable_size(block);
  for (std::size_t peak = PeakHeapBytes;
       live > peak && !PeakHeapBytes.compare_exchange_weak(peak, live);)
    ;
  return block;
}

void Release(void* block) noexcept {
  if (!block) return;
  LiveHeapBytes -= malloc_usable_size(block);
  std::free(block);
}

} // namespace
} // namespace orvane::bench

void* operator new(std::size_t size) {
  return orvane::bench::Allocate(size);
}
void* operator new[](std::size_t size) {
  return orvane::bench::Allocate(size);
}
void operator delete(void* block) noexcept {
  orvane::bench::Release(block);
}
void operator delete[](void* block) noexcept {
  orvane::bench::Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
  orvane::bench::Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  orvane::bench::Release(block);
}
