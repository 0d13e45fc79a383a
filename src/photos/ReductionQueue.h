#pragma once
// The reductions of a run of photographs made ahead on other threads while the photos before
// them are being uploaded: a few at once, each spread over a small pool of its own, taken in
// order. Decoding a camera photograph is the long step and runs on one thread per photo, so
// photos side by side are what keeps the cores busy.
#include "photos/PhotoReduction.h"

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

class WorkerPool;

class ReductionQueue {
public:
  // Starts reducing the first photos of paths (the system's bytes), at most Ahead at once.
  ReductionQueue(std::vector<std::string> paths, int ahead);
  // Waits for the reductions under way.
  ~ReductionQueue();
  ReductionQueue(const ReductionQueue&) = delete;
  ReductionQueue& operator=(const ReductionQueue&) = delete;

  // How many photos reduce at once on this machine.
  static int UsualAhead();

  // The reduction of photo index, calling whileWaiting every 100 ms or so until it is done,
  // then starts the next one. Photos are taken in order, each once. Throws what the reduction
  // threw, and starts nothing more then.
  ReducedPhoto Take(int index, const std::function<void()>& whileWaiting);

private:
  void Start(int index);

  std::vector<std::string> paths_;
  std::vector<std::unique_ptr<WorkerPool>> pools_; // one per photo under way
  std::vector<std::future<ReducedPhoto>> results_;
};

} // namespace orvane
