#pragma once
// The failure of an HTTP or FTP request; its message is the client's own description of what
// went wrong (a transport error, a time-out, or the reply's status line), its kind and peer what
// the user is told (NetFailureText).
#include <stdexcept>
#include <string>

namespace orvane {

enum class NetFailure {
  Other,
  CannotConnect, // nobody answers at the server's address
  TimedOut,      // the server stopped answering, or took longer than the request may
  UnknownHost,   // the server's name is unknown to the name service
  ReplyTooLarge, // the reply is larger than the client accepts
  ServerError,   // the server answered with an HTTP status other than success
  LoginRefused,  // the FTP server refused the account
  FileNotFound,  // the server has no such file
};

class NetError : public std::runtime_error {
public:
  // peer: the server as host:port, when known.
  explicit NetError(const std::string& message, NetFailure kind = NetFailure::Other,
                    std::string peer = {})
      : std::runtime_error(message), Kind_(kind), Peer_(std::move(peer)) {}

  NetFailure Kind() const { return Kind_; }
  const std::string& Peer() const { return Peer_; }

private:
  NetFailure Kind_;
  std::string Peer_;
};

// The server answered that the file asked for does not exist.
class RemoteFileNotFound : public NetError {
public:
  explicit RemoteFileNotFound(const std::string& message, std::string peer = {})
      : NetError(message, NetFailure::FileNotFound, std::move(peer)) {}
};

// What the user is told of a failure, in plain French (core text); the client's message stays
// for the detail.
std::string NetFailureText(NetFailure kind, const std::string& peer);
inline std::string NetFailureText(const NetError& error) {
  return NetFailureText(error.Kind(), error.Peer());
}

} // namespace orvane
