#pragma once
// Work shared among threads: items [0, count) cut into chunks of grain items, which workers take
// one after the other as they become free, so that a thread the system holds back delays the
// end by one chunk only.
#include <algorithm>
#include <atomic>

namespace orvane {

class ChunkQueue {
public:
  ChunkQueue(int count, int grain) : count_(std::max(count, 0)), grain_(grain) {}
  int ChunkCount() const { return (count_ + grain_ - 1) / grain_; }

  // work(first, last) for every chunk that no other worker has taken.
  template <typename Work> void Drain(const Work& work) {
    for (int chunk = next_++; chunk < ChunkCount(); chunk = next_++)
      work(chunk * grain_, std::min(count_, (chunk + 1) * grain_));
  }

private:
  int count_;
  int grain_;
  std::atomic<int> next_ = 0;
};

} // namespace orvane
