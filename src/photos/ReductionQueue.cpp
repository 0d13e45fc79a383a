#include "photos/ReductionQueue.h"

#include "photos/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace orvane {
namespace {

// The decoding thread and the two that resample its rows as they come (see ResampledDecode).
constexpr unsigned ThreadsPerPhoto = 3;
// Each photo under way holds its decoded picture (36 MB for 12 megapixels).
constexpr int MostAhead = 6;

} // namespace

int ReductionQueue::UsualAhead() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores / static_cast<int>(ThreadsPerPhoto), 1, MostAhead);
}

ReductionQueue::ReductionQueue(std::vector<std::string> paths, int ahead)
    : paths_(std::move(paths)), results_(paths_.size()) {
  const int slots = std::clamp(ahead, 1, std::max(1, static_cast<int>(paths_.size())));
  for (int slot = 0; slot < slots; ++slot)
    pools_.push_back(std::make_unique<WorkerPool>(ThreadsPerPhoto));
  for (int index = 0; index < slots && index < static_cast<int>(paths_.size()); ++index)
    Start(index);
}

ReductionQueue::~ReductionQueue() {
  for (std::future<ReducedPhoto>& result : results_)
    if (result.valid()) result.wait();
}

void ReductionQueue::Start(int index) {
  WorkerPool* pool = pools_[static_cast<std::size_t>(index) % pools_.size()].get();
  results_[static_cast<std::size_t>(index)] =
      std::async(std::launch::async, [path = paths_[static_cast<std::size_t>(index)], pool] {
        return ReducePhoto(path, pool);
      });
}

ReducedPhoto ReductionQueue::Take(int index, const std::function<void()>& whileWaiting) {
  std::future<ReducedPhoto>& result = results_.at(static_cast<std::size_t>(index));
  if (!result.valid()) throw std::logic_error("photo " + std::to_string(index) + " taken twice");
  while (result.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
    if (whileWaiting) whileWaiting();
  // A failed photo ends the run: nothing more is started after it.
  ReducedPhoto photo = result.get();
  // Photo next reuses the pool of the photo just taken.
  const std::size_t next = static_cast<std::size_t>(index) + pools_.size();
  if (next < paths_.size()) Start(static_cast<int>(next));
  return photo;
}

} // namespace orvane
