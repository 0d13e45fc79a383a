#include "photos/ResampledDecode.h"

#include "photos/ChunkQueue.h"
#include "photos/JpegCodec.h"
#include "photos/Resample.h"
#include "photos/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <memory>
#include <optional>

namespace orvane {

namespace {

// A count of work done that only grows, and that threads wait on; moving it to INT_MAX (with
// the abandoned flag set) releases every waiter for good.
class Milestone {
public:
  void MoveTo(int value) {
    reached_.store(value);
    reached_.notify_all();
  }
  void Advance(int count) {
    reached_.fetch_add(count);
    reached_.notify_all();
  }
  void WaitFor(int target, const std::atomic<bool>& abandoned) const {
    for (int now = reached_.load(); now < target && !abandoned; now = reached_.load())
      reached_.wait(now);
  }

private:
  std::atomic<int> reached_ = 0;
};

// Items of several resamplers numbered one after the other.
class CombinedItems {
public:
  void Add(int count) { ends_.push_back(Total() + count); }
  int Total() const { return ends_.empty() ? 0 : ends_.back(); }

  // visit(job, first, last) for the part of [first, last) that belongs to each job.
  template <typename Visit> void Split(int first, int last, const Visit& visit) const {
    int start = 0;
    for (std::size_t job = 0; job < ends_.size(); start = ends_[job++]) {
      const int from = std::max(first, start), to = std::min(last, ends_[job]);
      if (from < to) visit(job, from - start, to - start);
    }
  }

private:
  std::vector<int> ends_; // of each job's items
};

// Helpers that filter row blocks while the picture is being decoded (see Work), and how many
// new blocks wake them (see RowsDecoded).
constexpr int StreamingHelpers = 2;
constexpr int BlocksPerWakeUp = 4;

class ResampledDecode {
public:
  ResampledDecode(std::span<const BitmapSize> sizes, ResampleFilterFunction filter, float support,
                  WorkerPool* workers)
      : filter_(filter), support_(support), workers_(workers),
        workerCount_(workers ? workers->Size() : 1) {
    for (const BitmapSize& size : sizes)
      results_.emplace_back(size.Width, size.Height);
  }

  std::vector<Bitmap> Run(const std::string& path) {
    std::exception_ptr failure;
    // Worker 0, the calling thread, decodes; the others wait until the picture has its size.
    const auto work = [&](int worker) noexcept {
      if (worker == 0) {
        try {
          DecodeJpegFile(path, source_,
                         {[this] { Start(); }, [this](int rows) { RowsDecoded(rows); }});
          decoded_.MoveTo(1);
        } catch (...) {
          failure = std::current_exception();
          Abandon();
        }
      } else {
        started_.WaitFor(1, abandoned_);
      }
      if (!abandoned_) Work(worker);
    };
    if (workers_)
      workers_->Run(work);
    else
      work(0);
    if (failure) std::rethrow_exception(failure);
    return std::move(results_);
  }

private:
  // The source has its size: prepares every step and lets the helpers in.
  void Start() {
    for (Bitmap& result : results_) {
      resamplers_.push_back(std::make_unique<BitmapResampler>(source_.Width, source_.Height, result,
                                                              filter_, support_, workerCount_));
      contributors_.Add(resamplers_.back()->ContributorCount());
      destinationRows_.Add(resamplers_.back()->DestinationRowCount());
    }
    blockCount_ = resamplers_.empty() ? 0 : resamplers_.front()->BlockCount();
    contributorQueue_.emplace(contributors_.Total(), 32);
    blockQueue_.emplace(blockCount_ * static_cast<int>(resamplers_.size()), 1);
    rowQueue_.emplace(destinationRows_.Total(), 8);
    started_.MoveTo(1);
  }

  // Wakes the waiting helpers only when a few blocks of rows more are in: libjpeg delivers one
  // or two rows at a time, and every wake-up costs the decoding thread.
  void RowsDecoded(int rows) {
    if (resamplers_.empty()) return;
    const BitmapResampler& resampler = *resamplers_.front();
    while (completeBlocks_ < blockCount_ && resampler.BlockEnd(completeBlocks_) <= rows)
      ++completeBlocks_;
    if (completeBlocks_ - publishedBlocks_ >= BlocksPerWakeUp || completeBlocks_ == blockCount_) {
      publishedBlocks_ = completeBlocks_;
      rowsDecoded_.MoveTo(rows);
    }
  }

  // Every step of every resampler, each phase waiting for what it reads.
  void Work(int worker) noexcept {
    contributorQueue_->Drain([&](int first, int last) {
      if (!abandoned_)
        contributors_.Split(first, last, [&](std::size_t job, int from, int to) {
          resamplers_[job]->ComputeContributors(from, to);
        });
      contributorsDone_.Advance(last - first);
    });
    contributorsDone_.WaitFor(contributors_.Total(), abandoned_);
    // A couple of helpers keep up with the decoder (the horizontal passes of a block take less
    // time than decoding it); the others would only wait, so they join once it is done.
    if (worker > StreamingHelpers) decoded_.WaitFor(1, abandoned_);
    // Blocks are taken in row order, each for every size in turn, as the rows come in.
    const int jobCount = static_cast<int>(resamplers_.size());
    blockQueue_->Drain([&](int first, int last) {
      for (int item = first; item < last; ++item) {
        BitmapResampler& resampler = *resamplers_[item % jobCount];
        const int block = item / jobCount;
        rowsDecoded_.WaitFor(resampler.BlockEnd(block), abandoned_);
        if (!abandoned_) resampler.FilterBlocks(source_, block, block + 1, worker);
      }
      blocksDone_.Advance(last - first);
    });
    blocksDone_.WaitFor(blockCount_ * jobCount, abandoned_);
    rowQueue_->Drain([&](int first, int last) {
      if (!abandoned_)
        destinationRows_.Split(first, last, [&](std::size_t job, int from, int to) {
          resamplers_[job]->FilterDestinationRows(from, to);
        });
    });
  }

  void Abandon() {
    abandoned_ = true;
    for (Milestone* milestone :
         {&started_, &rowsDecoded_, &decoded_, &contributorsDone_, &blocksDone_})
      milestone->MoveTo(INT_MAX);
  }

  ResampleFilterFunction filter_;
  float support_;
  WorkerPool* workers_;
  int workerCount_;
  Bitmap source_;
  std::vector<Bitmap> results_;
  std::vector<std::unique_ptr<BitmapResampler>> resamplers_;
  CombinedItems contributors_, destinationRows_;
  int blockCount_ = 0;
  int completeBlocks_ = 0;  // of the source, as far as decoded
  int publishedBlocks_ = 0; // complete blocks the helpers have been told of
  std::optional<ChunkQueue> contributorQueue_, blockQueue_, rowQueue_;
  Milestone started_, rowsDecoded_, decoded_, contributorsDone_, blocksDone_;
  std::atomic<bool> abandoned_ = false;
};

} // namespace

std::vector<Bitmap> DecodeJpegFileResampled(const std::string& path,
                                            std::span<const BitmapSize> sizes,
                                            ResampleFilterFunction filter, float support,
                                            WorkerPool* workers) {
  ResampledDecode decode(sizes, filter, support, workers);
  return decode.Run(path);
}

} // namespace orvane
