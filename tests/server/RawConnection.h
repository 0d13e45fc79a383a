#pragma once
// A raw TCP connection to a running reference server, for requests that no HTTP client sends:
// bytes as given, from a loopback address of the test's choice (each one a client of its own
// for the server).
#include <string>

namespace orvane::test {

class RawConnection {
public:
  // To the server of `httpRoot` ("http://127.0.0.1:PORT/orvane/"), from `from`.
  explicit RawConnection(const std::string& httpRoot, const std::string& from = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // Sends every byte, unless the server closes first; false then.
  bool Send(const std::string& bytes);
  // Waits up to `ms` for the server to close the connection; what it sent before is in Received.
  bool ClosedWithin(int ms);
  // Waits up to `ms` until Received() holds `text`.
  bool ReceivedWithin(const std::string& text, int ms);
  const std::string& Received() const { return received_; }
  // Closes the connection now, as a client that gives up.
  void Close();

private:
  // Takes what arrives within `ms`; false when the connection closed.
  bool Receive(int ms);

  int socket_ = -1;
  std::string received_;
};

// GET `target` (below the server's root, escaped as it goes on the wire), as a request's bytes.
std::string GetRequest(const std::string& target, const std::string& headers = "");

} // namespace orvane::test
