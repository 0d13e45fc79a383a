#include "photos/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace orvane {
namespace {

TEST(WorkerPool, RunsEveryWorkerOnceARound) {
  for (unsigned threads : {0u, 1u, 6u}) {
    WorkerPool pool(threads);
    EXPECT_EQ(pool.Size(), std::max(1, int(threads)));
    for (int round = 0; round < 3; ++round) {
      std::vector<std::atomic<int>> calls(pool.Size());
      pool.Run([&](int worker) { ++calls[worker]; });
      for (const std::atomic<int>& count : calls)
        EXPECT_EQ(count, 1);
    }
  }
}

} // namespace
} // namespace orvane
