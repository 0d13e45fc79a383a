#include "http/GuardedServer.h"

#include "http/ClientGone.h"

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

// A buffered socket stream whose reads fail once the current request's deadline has passed or
// once they pass a bound of the request.
class DeadlineStream final : public httplib::Stream {
public:
  DeadlineStream(socket_t socket, const ConnectionLimits& limits, std::function<bool()> stopped)
      : socket_(socket), limits_(limits), stopped_(std::move(stopped)), bounds_(limits.Head) {}

  void StartRequest() {
    requestDeadline_ = Clock::now() + limits_.RequestTimeout;
    bounds_.StartRequest();
  }
  // Bytes of a next request already read with this one's.
  bool Buffered() const { return offset_ < size_; }
  RequestBounds& Bounds() { return bounds_; }
  RequestBounds::Refusal Refused() const { return bounds_.Refused(); }
  // The connection ends after this request's reply: what follows can't be told apart from it.
  void CloseAfterReply() { closeAfterReply_ = true; }
  bool Closing() const { return closeAfterReply_ || Refused() != RequestBounds::Refusal::None; }
  // See ClientGone().
  bool PeerGone() {
    constexpr auto kLookEvery = std::chrono::milliseconds(5);
    auto now = Clock::now();
    if (peerGone_ || now - lastLook_ < kLookEvery) return peerGone_;
    lastLook_ = now;
    pollfd ready{socket_, POLLRDHUP, 0};
    peerGone_ = poll(&ready, 1, 0) > 0 && (ready.revents & (POLLRDHUP | POLLHUP | POLLERR));
    return peerGone_;
  }

  bool is_readable() const override {
    return offset_ < size_ ||
           WaitFor(socket_, POLLIN,
                   std::min(Clock::now() + limits_.ReadTimeout, requestDeadline_), stopped_);
  }
  bool is_writable() const override {
    return WaitFor(socket_, POLLOUT, Clock::now() + limits_.ReadTimeout, stopped_);
  }

  ssize_t read(char* ptr, size_t size) override {
    if (Refused() != RequestBounds::Refusal::None) return EndOfRefusedLine(ptr);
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
    std::size_t taken = bounds_.Admit(buffer_ + offset_, std::min(size, size_ - offset_));
    if (taken == 0) return EndOfRefusedLine(ptr);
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
  // A request line past the head's bound ends there, once: httplib then refuses it for its
  // length (414), a reply the editor reads, instead of closing without one. Every other read
  // past a bound fails.
  ssize_t EndOfRefusedLine(char* ptr) {
    if (Refused() != RequestBounds::Refusal::RequestLineTooLong || lineEnded_) return -1;
    lineEnded_ = true;
    *ptr = '\n';
    return 1;
  }

  socket_t socket_;
  const ConnectionLimits& limits_;
  std::function<bool()> stopped_;
  RequestBounds bounds_;
  bool closeAfterReply_ = false;
  bool lineEnded_ = false;
  bool peerGone_ = false;
  Clock::time_point lastLook_;
  Clock::time_point requestDeadline_ = Clock::now();
  char buffer_[4096];
  std::size_t offset_ = 0, size_ = 0;
};

// The stream of the connection the current worker serves, for the handlers around routing.
thread_local DeadlineStream* currentStream = nullptr;

bool Chunked(const httplib::Request& request) {
  return request.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos;
}

// The status that refuses a request's framing before its body is read, or 0. Two
// Content-Length headers that differ, or one that is not a number, leave the body's end in
// doubt; a compressed body would be bounded only on the wire, not once unpacked, and the
// editor never sends one.
int FramingRefusal(const httplib::Request& request) {
  auto [first, last] = request.headers.equal_range("Content-Length");
  for (auto length = first; length != last; ++length)
    if (length->second.empty() ||
        length->second.find_first_not_of("0123456789") != std::string::npos ||
        length->second != first->second)
      return 400;
  std::string encoding = request.get_header_value("Content-Encoding");
  if (!encoding.empty() && encoding != "identity") return 415;
  return 0;
}

// Whether httplib reads a body for this request's method (it leaves any other in the stream).
bool BodyIsRead(const httplib::Request& request) {
  for (const char* method : {"POST", "PUT", "PATCH", "PRI", "DELETE"})
    if (request.method == method) return true;
  return false;
}

} // namespace

bool ClientGone() {
  return currentStream && currentStream->PeerGone();
}

void GuardedServer::Waiting::Add(socket_t socket, const std::string& address) {
  std::lock_guard lock(mutex_);
  since_[socket] = {Clock::now(), address};
}

void GuardedServer::Waiting::Remove(socket_t socket) {
  std::lock_guard lock(mutex_);
  since_.erase(socket);
}

bool GuardedServer::Waiting::CutLongest(std::chrono::milliseconds grace,
                                        const std::string* address) {
  std::lock_guard lock(mutex_);
  auto longest = since_.end();
  for (auto entry = since_.begin(); entry != since_.end(); ++entry)
    if ((!address || entry->second.Address == *address) &&
        (longest == since_.end() || entry->second.Since < longest->second.Since))
      longest = entry;
  if (longest == since_.end() || Clock::now() - longest->second.Since < grace) return false;
  // Under the lock the socket is still open: its worker removes it before closing it.
  ::shutdown(longest->first, SHUT_RDWR);
  since_.erase(longest);
  return true;
}

bool GuardedServer::Shares::Enter(const std::string& address, socket_t socket) {
  std::lock_guard lock(mutex_);
  Address& served = addresses_[address];
  if (served.Served < perAddress_) {
    ++served.Served;
    return true;
  }
  served.Parked.push_back(socket);
  return false;
}

std::optional<socket_t> GuardedServer::Shares::Leave(const std::string& address) {
  std::lock_guard lock(mutex_);
  auto served = addresses_.find(address);
  if (!served->second.Parked.empty()) {
    socket_t next = served->second.Parked.front();
    served->second.Parked.pop_front();
    return next;
  }
  if (--served->second.Served == 0) addresses_.erase(served);
  return std::nullopt;
}

std::vector<std::pair<std::string, std::size_t>> GuardedServer::Shares::Crowded() {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<std::string, std::size_t>> crowded;
  for (const auto& [address, served] : addresses_)
    if (!served.Parked.empty()) crowded.emplace_back(address, served.Parked.size());
  return crowded;
}

namespace {

// How long a connection may wait for its request before a queued one may take its worker.
constexpr std::chrono::milliseconds CutGrace{100};

} // namespace

GuardedServer::Workers::Workers(std::size_t count, Waiting& waiting, Shares& shares)
    : waiting_(waiting), shares_(shares) {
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
  for (auto [address, parked] : shares_.Crowded())
    while (parked > 0 && waiting_.CutLongest(CutGrace, &address))
      --parked;
}

void GuardedServer::Workers::Watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    watch_.wait_for(lock, CutGrace / 2);
    if (stopping_) continue;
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

GuardedServer::GuardedServer(const ConnectionLimits& limits)
    : limits_(limits), shares_(std::max<std::size_t>(1, limits.Workers / 4)) {
  new_task_queue = [this] { return new Workers(limits_.Workers, waiting_, shares_); };
  set_payload_max_length(limits_.BodyBytes);
  // The head has been read: the connection serves its request now and may not be cut. A
  // request whose body's end is in doubt is refused; one whose body httplib reads without a
  // length is bounded as it is read, and one whose body httplib leaves unread ends its
  // connection, lest that body be served as the next request.
  set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    DeadlineStream& stream = *currentStream;
    waiting_.Remove(stream.socket());
    bool hasBody =
        Chunked(request) ||
        request.get_header_value("Content-Length").find_first_not_of('0') != std::string::npos;
    if (int refusal = FramingRefusal(request)) {
      stream.CloseAfterReply();
      response.status = refusal;
      return HandlerResponse::Handled;
    }
    if (!BodyIsRead(request)) {
      if (hasBody) stream.CloseAfterReply();
    } else if (Chunked(request) || !request.has_header("Content-Length")) {
      stream.Bounds().LimitBody(limits_.BodyBytes);
    }
    return HandlerResponse::Unhandled;
  });
  set_error_handler(
      [](const httplib::Request&, httplib::Response&) { return HandlerResponse::Unhandled; });
}

httplib::Server& GuardedServer::set_error_handler(HandlerWithResponse handler) {
  return Server::set_error_handler(HandlerWithResponse(
      [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        using Refusal = RequestBounds::Refusal;
        Refusal refused = currentStream ? currentStream->Refused() : Refusal::None;
        if (refused == Refusal::HeadTooLarge) response.status = 431;
        if (refused == Refusal::BodyTooLarge) response.status = 413;
        // A body httplib failed to read may not have been read to its end.
        if (currentStream && BodyIsRead(request)) currentStream->CloseAfterReply();
        if (currentStream && currentStream->Closing()) response.set_header("Connection", "close");
        return handler(request, response);
      }));
}

bool GuardedServer::AwaitRequest(socket_t socket) const {
  return WaitFor(socket, POLLIN, Clock::now() + limits_.KeepAliveTimeout,
                 [this] { return Stopped(); });
}

bool GuardedServer::process_and_close_socket(socket_t socket) {
  std::string address;
  int port = 0;
  AddressOf(socket, true, address, port);
  if (!shares_.Enter(address, socket)) return true; // served when its turn comes
  bool served = false;
  for (std::optional<socket_t> next = socket; next; next = shares_.Leave(address))
    served = Serve(*next, address);
  return served;
}

bool GuardedServer::Serve(socket_t socket, const std::string& address) {
  int on = 1; // replies are small: no waiting for a delayed ACK
  setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  DeadlineStream stream(socket, limits_, [this] { return Stopped(); });
  currentStream = &stream;
  bool served = false;
  for (std::size_t left = limits_.KeepAliveMaxCount; left > 0; --left) {
    waiting_.Add(socket, address);
    if (!stream.Buffered() && !AwaitRequest(socket)) break;
    stream.StartRequest();
    bool closed = false;
    served = process_request(stream, left == 1, closed, nullptr);
    if (!served || closed || stream.Closing()) break;
  }
  waiting_.Remove(socket);
  currentStream = nullptr;
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
  return served;
}

} // namespace orvane::server
