#pragma once
// Threads kept to run one piece of work on all of them at once, the calling thread included,
// so that work spread over the cores does not pay for starting threads every time.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orvane {

class WorkerPool {
public:
  // Starts threadCount - 1 threads (none for 0 or 1); throws std::system_error when the system
  // refuses one.
  explicit WorkerPool(unsigned threadCount);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The number of workers, the calling thread included.
  int Size() const { return static_cast<int>(threads_.size()) + 1; }

  // body(0) on the calling thread and body(1) .. body(Size() - 1) on the pool's threads, all at
  // once; returns when every call has returned. body must not throw. One Run at a time.
  void Run(const std::function<void(int worker)>& body);

private:
  void Serve(int worker);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int)>* body_ = nullptr;
  std::uint64_t round_ = 0; // counts the calls of Run
  int running_ = 0;         // pool threads still in the current round
  bool stopping_ = false;
  std::vector<std::jthread> threads_; // last: joined before the rest goes
};

} // namespace orvane
