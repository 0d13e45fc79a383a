#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace orvane::test {

RawConnection::RawConnection(const std::string& httpRoot, const std::string& from) {
  std::size_t portStart = httpRoot.rfind(':') + 1;
  int port = std::stoi(httpRoot.substr(portStart));
  socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(socket_);
    throw std::runtime_error("cannot connect to " + httpRoot + " from " + from);
  }
}

RawConnection::~RawConnection() {
  Close();
}

void RawConnection::Close() {
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
}

bool RawConnection::Send(const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    ssize_t now = send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (now <= 0) return false;
    sent += static_cast<std::size_t>(now);
  }
  return true;
}

bool RawConnection::Receive(int ms) {
  pollfd ready{socket_, POLLIN, 0};
  if (poll(&ready, 1, ms) <= 0) return true;
  char buffer[4096];
  ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
  if (got <= 0) return false;
  received_.append(buffer, static_cast<std::size_t>(got));
  return true;
}

bool RawConnection::ClosedWithin(int ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until)
    if (!Receive(10)) return true;
  return false;
}

bool RawConnection::ReceivedWithin(const std::string& text, int ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (received_.find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= until || !Receive(10)) break;
  }
  return received_.find(text) != std::string::npos;
}

std::string GetRequest(const std::string& target, const std::string& headers) {
  std::string escaped;
  for (char c : target)
    escaped += c == ' ' ? std::string("%20") : std::string(1, c);
  return "GET /orvane/" + escaped + " HTTP/1.1\r\nHost: localhost\r\n" + headers + "\r\n";
}

} // namespace orvane::test
