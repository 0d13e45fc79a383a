#pragma once
// The heap of the C++ allocations of a benchmark's process: the global allocation functions of
// HeapCount.cpp count the bytes live and their high mark. Allocations made with malloc by C
// libraries (Qt's strings and pixel buffers among them) are not counted.
#include <atomic>
#include <cstddef>

namespace orvane::bench {

extern std::atomic<std::size_t> LiveHeapBytes;
extern std::atomic<std::size_t> PeakHeapBytes;

} // namespace orvane::bench
