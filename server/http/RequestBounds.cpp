#include "http/RequestBounds.h"

namespace orvane::server {

void RequestBounds::StartRequest() {
  *this = RequestBounds(limits_);
}

bool RequestBounds::TakeHeadByte(char byte) {
  if (++headBytes_ > limits_.HeadBytes) return false;
  if (byte != '\n') {
    ++lineLength_;
    afterCr_ = byte == '\r';
    return true;
  }
  // The empty line (CRLF, the only one httplib takes) after the request line ends the head.
  if (lines_ > 0 && lineLength_ == 1 && afterCr_) {
    inHead_ = false;
    return true;
  }
  ++lines_;
  lineLength_ = 0;
  afterCr_ = false;
  return lines_ <= 1 + limits_.HeadLines;
}

std::size_t RequestBounds::Admit(const char* bytes, std::size_t size) {
  std::size_t admitted = 0;
  for (; admitted < size && inHead_; ++admitted)
    if (!TakeHeadByte(bytes[admitted])) {
      refused_ = lines_ == 0 ? Refusal::RequestLineTooLong : Refusal::HeadTooLarge;
      return admitted;
    }
  std::size_t body = size - admitted;
  if (bodyLeft_ == kNoLimit) return size;
  if (body > bodyLeft_) {
    refused_ = Refusal::BodyTooLarge;
    body = bodyLeft_;
  }
  bodyLeft_ -= body;
  return admitted + body;
}

} // namespace orvane::server
