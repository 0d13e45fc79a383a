#include "http/GuardedServer.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orvane::server {
namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks at the server's stop.
constexpr auto kStopCheck = std::chrono::milliseconds(100);

// The connection the current worker serves, for the pre-routing handler.
thread_local socket_t currentSocket = INVALID_SOCKET;

// Waits until `socket` is ready for `events` or `until` passes, looking at `stopped` between
// short slices; false on time-out, stop or error.
bool WaitFor(socket_t socket, short events, Clock::time_point until,
             const std::function<bool()>& stopped) {
  for (;;) {
    if (stopped()) return false;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{socket, events, 0};
    int polled = poll(&ready, 1, static_cast<int>(std::min(left, kStopCheck).count()));
    if (polled > 0) return true;
    if (polled < 0 && errno != EINTR) return false;
  }
}

void AddressOf(socket_t socket, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  auto* raw = reinterpret_cast<sockaddr*>(&address);
  if ((peer ? getpeername(socket, raw, &length) : getsockname(socket, raw, &length)) != 0) return;
  char host[NI_MAXHOST], service[NI_MAXSERV];
  if (getnameinfo(raw, length, host, sizeof host, service, sizeof service,
                  NI_NUMERICHOST | NI_NUMERICSERV) != 0)
    return;
  ip = host;
  port = std::atoi(service);
}

// A buffered socket stream whose reads fail once the current request's deadline has passed.
class DeadlineStream final : public httplib::Stream {
public:
  DeadlineStream(socket_t socket, const ConnectionLimits& limits, std::function<bool()> stopped)
      : socket_(socket), limits_(limits), stopped_(std::move(stopped)) {}

  void StartRequest() { requestDeadline_ = Clock::now() + limits_.RequestTimeout; }

  bool is_readable() const override {
    return offset_ < size_ ||
           WaitFor(socket_, POLLIN,
                   std::min(Clock::now() + limits_.ReadTimeout, requestDeadline_), stopped_);
  }
  bool is_writable() const override {
    return WaitFor(socket_, POLLOUT, Clock::now() + limits_.ReadTimeout, stopped_);
  }

  ssize_t read(char* ptr, size_t size) override {
    if (offset_ == size_) {
      if (!is_readable()) return -1;
      ssize_t got;
      do
        got = recv(socket_, buffer_, sizeof buffer_, 0);
      while (got < 0 && errno == EINTR);
      if (got <= 0) return got;
      offset_ = 0;
      size_ = static_cast<std::size_t>(got);
    }
    std::size_t taken = std::min(size, size_ - offset_);
    std::memcpy(ptr, buffer_ + offset_, taken);
    offset_ += taken;
    return static_cast<ssize_t>(taken);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t sent;
    do
      sent = send(socket_, ptr, size, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    AddressOf(socket_, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    AddressOf(socket_, false, ip, port);
  }
  socket_t socket() const override { return socket_; }

private:
  socket_t socket_;
  const ConnectionLimits& limits_;
  std::function<bool()> stopped_;
  Clock::time_point requestDeadline_ = Clock::now();
  char buffer_[4096];
  std::size_t offset_ = 0, size_ = 0;
};

} // namespace

void GuardedServer::Waiting::Add(socket_t socket) {
  std::lock_guard lock(mutex_);
  since_[socket] = Clock::now();
}

void GuardedServer::Waiting::Remove(socket_t socket) {
  std::lock_guard lock(mutex_);
  since_.erase(socket);
}

bool GuardedServer::Waiting::CutLongest(std::chrono::milliseconds grace) {
  std::lock_guard lock(mutex_);
  auto longest = std::min_element(since_.begin(), since_.end(), [](const auto& a, const auto& b) {
    return a.second < b.second;
  });
  if (longest == since_.end() || Clock::now() - longest->second < grace) return false;
  // Under the lock the socket is still open: its worker removes it before closing it.
  ::shutdown(longest->first, SHUT_RDWR);
  since_.erase(longest);
  return true;
}

namespace {

// How long a connection may wait for its request before a queued one may take its worker.
constexpr std::chrono::milliseconds CutGrace{100};

} // namespace

GuardedServer::Workers::Workers(std::size_t count, Waiting& waiting) : waiting_(waiting) {
  for (std::size_t i = 0; i < count; ++i)
    threads_.emplace_back([this] { Work(); });
  watcher_ = std::thread([this] { Watch(); });
}

void GuardedServer::Workers::enqueue(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
  CutForQueued();
}

void GuardedServer::Workers::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  watch_.notify_all();
  for (std::thread& thread : threads_)
    thread.join();
  watcher_.join();
}

void GuardedServer::Workers::CutForQueued() {
  std::size_t queued;
  {
    std::lock_guard lock(mutex_);
    queued = jobs_.size() > idle_ ? jobs_.size() - idle_ : 0;
  }
  while (queued > 0 && waiting_.CutLongest(CutGrace))
    --queued;
}

void GuardedServer::Workers::Watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    watch_.wait_for(lock, CutGrace / 2);
    if (stopping_ || idle_ >= jobs_.size()) continue;
    lock.unlock();
    CutForQueued();
    lock.lock();
  }
}

void GuardedServer::Workers::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      ready_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      --idle_;
      if (jobs_.empty()) return; // stopping, and nothing left to serve
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

GuardedServer::GuardedServer(const ConnectionLimits& limits) : limits_(limits) {
  new_task_queue = [this] { return new Workers(limits_.Workers, waiting_); };
  // The whole request has been read: the connection serves it now and may not be cut.
  set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
    waiting_.Remove(currentSocket);
    return HandlerResponse::Unhandled;
  });
}

bool GuardedServer::AwaitRequest(socket_t socket) const {
  return WaitFor(socket, POLLIN, Clock::now() + limits_.KeepAliveTimeout,
                 [this] { return Stopped(); });
}

bool GuardedServer::process_and_close_socket(socket_t socket) {
  currentSocket = socket;
  int on = 1; // replies are small: no waiting for a delayed ACK
  setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  DeadlineStream stream(socket, limits_, [this] { return Stopped(); });
  bool served = false;
  for (std::size_t left = limits_.KeepAliveMaxCount; left > 0; --left) {
    waiting_.Add(socket);
    if (!AwaitRequest(socket)) break;
    stream.StartRequest();
    bool closed = false;
    served = process_request(stream, left == 1, closed, nullptr);
    if (!served || closed) break;
  }
  waiting_.Remove(socket);
  currentSocket = INVALID_SOCKET;
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
  return served;
}

} // namespace orvane::server
