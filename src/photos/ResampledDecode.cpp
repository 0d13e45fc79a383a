#include "photos/ResampledDecode.h"

#include "photos/ChunkQueue.h"
#include "photos/JpegCodec.h"
#include "photos/Resample.h"
#include "photos/ScratchMemory.h"
#include "photos/WorkerPool.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <memory>
#include <optional>

namespace orvane {

namespace {

// A count of work done that only grows, and that threads wait on; moving it to
// INT_MAX (with the abandoned flag set) releases every waiter for good: it
// stays there, whatever the threads still at work report.
class Milestone {
public:
  void MoveTo(int value) {
    int now = reached_.load();
    while (now < value && !reached_.compare_exchange_weak(now, value)) {
    }
    reached_.notify_all();
  }
  void Advance(int count) {
    int now = reached_.load();
    while (now != INT_MAX && !reached_.compare_exchange_weak(now, now + count)) {
    }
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

  // visit(job, first, last) for the part of [first, last) that belongs to each
  // job.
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

// Helpers per band that filter its row blocks while it is being decoded (see
// Work), and how many new rows wake them (see RowsDecoded): four blocks of the
// horizontal pass.
constexpr int StreamingHelpersPerBand = 2;
constexpr int RowsPerWakeUp = 32;
// The most bands decoded at once. The decoder of the last band passes over all
// the rows above it first, which costs about half of decoding them: past eight
// bands the last one hardly ends sooner, and every band more repeats that work
// on one more core.
constexpr int MostBands = 8;

// Rows [First, Last) of the source, decoded by one thread.
struct Band {
  int First = 0;
  int Last = 0;
  Milestone RowsDecoded; // the rows below which the band is done, as published
  int Published = 0;     // only the band's decoding thread touches it
};

class ResampledDecode {
public:
  ResampledDecode(const CopySizes& sizes, ResampleFilterFunction filter, float support,
                  WorkerPool* workers)
      : sizes_(sizes), filter_(filter), support_(support), workers_(workers),
        workerCount_(workers ? workers->Size() : 1) {}

  std::vector<Bitmap> Run(const std::string& path) {
    // Worker 0, the calling thread, reads the header; then half the workers (at
    // most MostBands) decode a band each while the others filter the rows
    // already decoded.
    const auto work = [&](int worker) noexcept {
      if (worker == 0)
        Open(path);
      else
        bandsCut_.WaitFor(1, abandoned_);
      if (opened_ && !abandoned_ && worker < static_cast<int>(bands_.size())) DecodeBand(worker);
      started_.WaitFor(1, abandoned_);
      if (!abandoned_) Work(worker);
    };
    if (workers_)
      workers_->Run(work);
    else
      work(0);
    // The decoder of a band reads all the data above its rows too, so the first
    // damage in the data stops whichever band fails with the error that one
    // decoder would give.
    if (openFailure_) std::rethrow_exception(openFailure_);
    for (const std::exception_ptr& failure : bandFailures_)
      if (failure) std::rethrow_exception(failure);
    return std::move(results_);
  }

private:
  // Reads the header and lets the band decoders in, then starts the resamplers.
  void Open(const std::string& path) noexcept {
    try {
      data_ = ReadJpegFile(path);
      jpeg_.emplace(std::span(reinterpret_cast<const std::uint8_t*>(data_.data()), data_.size()),
                    PathForDisplay(path));
      // Not cleared first: the band decoders write every byte.
      const std::size_t size = static_cast<std::size_t>(jpeg_->Width()) * jpeg_->Height() * 3;
      sourcePixels_ = TakeScratch<std::uint8_t>(size);
      source_ = std::span(sourcePixels_.get(), size);
      CutBands();
      opened_ = true;
      bandsCut_.MoveTo(1);
      Start();
    } catch (...) {
      openFailure_ = std::current_exception();
      Abandon();
    }
  }

  // Prepares every step of the resamplers and lets the helpers in.
  void Start() {
    for (const BitmapSize& size : sizes_({jpeg_->Width(), jpeg_->Height()}))
      results_.emplace_back(size.Width, size.Height);
    for (Bitmap& result : results_) {
      resamplers_.push_back(std::make_unique<BitmapResampler>(
          jpeg_->Width(), jpeg_->Height(), result, filter_, support_, workerCount_));
      contributors_.Add(resamplers_.back()->ContributorCount());
      destinationRows_.Add(resamplers_.back()->DestinationRowCount());
    }
    blockCount_ = resamplers_.empty() ? 0 : resamplers_.front()->BlockCount();
    contributorQueue_.emplace(contributors_.Total(), 32);
    blockQueue_.emplace(blockCount_ * static_cast<int>(resamplers_.size()), 1);
    rowQueue_.emplace(destinationRows_.Total(), 8);
    started_.MoveTo(1);
  }

  // Bands of equal height in whole block rows of the picture, the last one
  // shorter.
  void CutBands() {
    const int height = jpeg_->Height(), alignment = jpeg_->BandRows();
    const int wanted = alignment ? std::clamp(workerCount_ / 2, 1, MostBands) : 1;
    bandHeight_ = (height + wanted - 1) / wanted;
    if (alignment) bandHeight_ = (bandHeight_ + alignment - 1) / alignment * alignment;
    bands_ = std::vector<Band>(static_cast<std::size_t>((height + bandHeight_ - 1) / bandHeight_));
    bandFailures_.resize(bands_.size());
    for (std::size_t k = 0; k < bands_.size(); ++k) {
      bands_[k].First = static_cast<int>(k) * bandHeight_;
      bands_[k].Last = std::min(height, bands_[k].First + bandHeight_);
    }
    streamingWorkers_ = static_cast<int>(bands_.size()) * (1 + StreamingHelpersPerBand);
  }

  void DecodeBand(int index) noexcept {
    Band& band = bands_[static_cast<std::size_t>(index)];
    try {
      jpeg_->DecodeRows(source_, band.First, band.Last, [&](int rows) { RowsDecoded(band, rows); });
    } catch (...) {
      bandFailures_[static_cast<std::size_t>(index)] = std::current_exception();
      Abandon();
    }
    decoded_.Advance(1);
  }

  // Wakes the waiting helpers only when a few blocks of rows more are in: every
  // wake-up costs the decoding thread.
  void RowsDecoded(Band& band, int rows) {
    if (rows - band.Published >= RowsPerWakeUp || rows == band.Last) {
      band.Published = rows;
      band.RowsDecoded.MoveTo(rows);
    }
  }

  // Returns once source rows [first, last) are decoded (or the work is
  // abandoned).
  void WaitForRows(int first, int last) const {
    for (int k = first / bandHeight_;
         k < static_cast<int>(bands_.size()) && bands_[static_cast<std::size_t>(k)].First < last;
         ++k) {
      const Band& band = bands_[static_cast<std::size_t>(k)];
      band.RowsDecoded.WaitFor(std::min(last, band.Last), abandoned_);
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
    // A couple of helpers per band keep up with its decoder (the horizontal
    // passes of a block take less time than decoding it); the others would only
    // wait, so they join once every band is done.
    if (worker >= streamingWorkers_) decoded_.WaitFor(static_cast<int>(bands_.size()), abandoned_);
    // Blocks are taken in row order, each for every size in turn, as the rows
    // come in.
    const int jobCount = static_cast<int>(resamplers_.size());
    blockQueue_->Drain([&](int first, int last) {
      for (int item = first; item < last; ++item) {
        BitmapResampler& resampler = *resamplers_[item % jobCount];
        const int block = item / jobCount;
        WaitForRows(block == 0 ? 0 : resampler.BlockEnd(block - 1), resampler.BlockEnd(block));
        if (!abandoned_) resampler.FilterBlocks(source_.data(), block, block + 1, worker);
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
         {&bandsCut_, &started_, &decoded_, &contributorsDone_, &blocksDone_})
      milestone->MoveTo(INT_MAX);
    for (Band& band : bands_)
      band.RowsDecoded.MoveTo(INT_MAX);
  }

  const CopySizes& sizes_;
  ResampleFilterFunction filter_;
  float support_;
  WorkerPool* workers_;
  int workerCount_;
  std::string data_; // the compressed picture
  std::optional<JpegSource> jpeg_;
  ScratchArray<std::uint8_t> sourcePixels_;
  std::span<std::uint8_t> source_; // the decoded picture, as in a Bitmap
  std::vector<Bitmap> results_;
  std::vector<std::unique_ptr<BitmapResampler>> resamplers_;
  CombinedItems contributors_, destinationRows_;
  int blockCount_ = 0;
  std::vector<Band> bands_; // cut before bandsCut_, then left as they are
  int bandHeight_ = 1;
  int streamingWorkers_ = 0; // the band decoders and the helpers that follow them
  std::optional<ChunkQueue> contributorQueue_, blockQueue_, rowQueue_;
  Milestone bandsCut_, started_, decoded_, contributorsDone_, blocksDone_;
  std::atomic<bool> opened_ = false; // the header read, the bands cut
  std::atomic<bool> abandoned_ = false;
  std::exception_ptr openFailure_;
  std::vector<std::exception_ptr> bandFailures_;
};

} // namespace

std::vector<Bitmap> DecodeJpegFileResampled(const std::string& path, const CopySizes& sizes,
                                            ResampleFilterFunction filter, float support,
                                            WorkerPool* workers) {
  ResampledDecode decode(sizes, filter, support, workers);
  return decode.Run(path);
}

std::vector<Bitmap> DecodeJpegFileResampled(const std::string& path,
                                            std::span<const BitmapSize> sizes,
                                            ResampleFilterFunction filter, float support,
                                            WorkerPool* workers) {
  const std::vector<BitmapSize> fixed(sizes.begin(), sizes.end());
  return DecodeJpegFileResampled(
      path, [&](BitmapSize) { return fixed; }, filter, support, workers);
}

} // namespace orvane
