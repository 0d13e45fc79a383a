#include "photos/WorkerPool.h"

namespace orvane {

WorkerPool::WorkerPool(unsigned threadCount) {
  try {
    for (unsigned worker = 1; worker < threadCount; ++worker)
      threads_.emplace_back([this, worker] { Serve(static_cast<int>(worker)); });
  } catch (...) {
    // The threads already started must end before they are joined.
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    throw;
  }
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
}

void WorkerPool::Run(const std::function<void(int worker)>& body) {
  {
    std::lock_guard lock(mutex_);
    body_ = &body;
    ++round_;
    running_ = static_cast<int>(threads_.size());
  }
  wake_.notify_all();
  body(0);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return running_ == 0; });
}

void WorkerPool::Serve(int worker) {
  std::uint64_t served = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || round_ != served; });
    if (stopping_) return;
    served = round_;
    const std::function<void(int)>& body = *body_;
    lock.unlock();
    body(worker);
    lock.lock();
    if (--running_ == 0) done_.notify_one();
  }
}

} // namespace orvane
