#pragma once
// The failure of an HTTP or FTP request; its message is the client's own description of what
// went wrong (a transport error, a time-out, or the reply's status line).
#include <stdexcept>

namespace orvane {

class NetError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The server answered that the file asked for does not exist.
class RemoteFileNotFound : public NetError {
public:
  using NetError::NetError;
};

} // namespace orvane
