#pragma once
// The bounds of one request, kept as its bytes are read: a head (request line and header
// lines) of at most HeadBytes and HeadLines header lines, and a body without a Content-Length
// (chunked, or up to the end of the connection) of at most the body limit. httplib bounds only
// a header line's length, once the whole line is in memory, and a body by its Content-Length.
#include <cstddef>

namespace orvane::server {

struct HeadLimits {
  std::size_t HeadBytes = 64 * 1024;
  std::size_t HeadLines = 100;
};

class RequestBounds {
public:
  enum class Refusal { None, RequestLineTooLong, HeadTooLarge, BodyTooLarge };

  explicit RequestBounds(const HeadLimits& limits) : limits_(limits) {}

  // A new request begins with the next byte read.
  void StartRequest();
  // The body of this request may take at most `bytes` bytes on the wire.
  void LimitBody(std::size_t bytes) { bodyLeft_ = bytes; }

  // Of the `size` bytes about to be handed out, how many stay within the bounds; when not all
  // do, Refused() tells which bound they passed.
  std::size_t Admit(const char* bytes, std::size_t size);
  Refusal Refused() const { return refused_; }

private:
  // Takes one byte of the head; false when it passes a bound of the head.
  bool TakeHeadByte(char byte);

  HeadLimits limits_;
  Refusal refused_ = Refusal::None;
  bool inHead_ = true;
  std::size_t headBytes_ = 0;
  std::size_t lines_ = 0;      // lines of the head ended so far, the request line first
  std::size_t lineLength_ = 0; // bytes of the current line so far
  bool afterCr_ = false;
  static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);
  std::size_t bodyLeft_ = kNoLimit;
};

} // namespace orvane::server
