#pragma once
// One write at a time per client address: a client's second write waits until its first is
// over, so that one workstation (or one that floods) never has more than one statement on the
// database's write lock or queued for it, and the saves of the others wait behind one at most.
// A wait ends when the client leaves (ClientGone), at the stop, or after `patience`, with a
// ScriptError.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

namespace orvane::server {

class WriteTurns {
public:
  explicit WriteTurns(std::chrono::milliseconds patience) : patience_(patience) {}

  // The turn of one write of `address`, held while it lives.
  class Turn {
  public:
    Turn(WriteTurns& turns, const std::string& address);
    ~Turn();
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

  private:
    WriteTurns& turns_;
    std::string address_;
  };

  // Every wait, now or later, ends at once.
  void Stop();

private:
  std::chrono::milliseconds patience_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::set<std::string> writing_; // the addresses with a write under way
  bool stopping_ = false;
};

} // namespace orvane::server
