#pragma once
// The Loading flag of the record session keeps the page tests and the cost totals quiet while
// the program writes into controls, so that its writes do not count as edits.
#include "record/RecordSession.h"

namespace orvane {

// Sets the record's Loading flag for its lifetime and gives it back the value it found, on every
// exit (errors included): a load nested in another does not end the outer one.
class LoadingGuard {
public:
  explicit LoadingGuard(RecordSession& record) : Loading(record.Loading_), Before(record.Loading_) {
    Loading = true;
  }
  ~LoadingGuard() { Loading = Before; }
  LoadingGuard(const LoadingGuard&) = delete;
  LoadingGuard& operator=(const LoadingGuard&) = delete;

private:
  bool& Loading;
  const bool Before;
};

} // namespace orvane
