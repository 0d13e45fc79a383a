#pragma once
// The HTTP server with its connections kept in check: a connection must send each whole
// request within the request timeout, counted from its first byte, and when every worker is
// taken and another connection waits, the connection that has waited longest for (or been
// reading) its next request gives up its worker. An idle keep-alive connection or a client
// that sends a byte at a time can't hold the workers from everyone else; the stop ends idle
// connections at once. The connections of one client address hold at most a quarter of the
// workers; the others wait their turn without one. A request's head and a body that comes
// without a Content-Length are bounded as they are read (RequestBounds), and a request whose
// framing is in doubt is answered and its connection closed. Requests sent one after another
// without waiting for the replies are served in order.
#include "http/RequestBounds.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace orvane::server {

struct ConnectionLimits {
  std::chrono::milliseconds RequestTimeout{10000}; // to read one whole request
  std::chrono::milliseconds ReadTimeout{5000};     // for any one read or write to move
  std::chrono::milliseconds KeepAliveTimeout{2000}; // idle between two requests
  std::size_t KeepAliveMaxCount = 1000;
  std::size_t Workers = 16;
  HeadLimits Head;
  std::size_t BodyBytes = 64 * 1024 * 1024; // however the body is framed
};

class GuardedServer : public httplib::Server {
public:
  explicit GuardedServer(const ConnectionLimits& limits);

  // Takes the place of httplib's: a head or a body that passed its bound reaches `handler`
  // with status 431 or 413 (httplib sees only a failed read there), its connection closed.
  Server& set_error_handler(HandlerWithResponse handler);

private:
  // The connections that are between requests or reading one: the ones that may be cut.
  class Waiting {
  public:
    void Add(socket_t socket, const std::string& address);
    void Remove(socket_t socket);
    // Shuts the longest-waiting connection (of `address` when given) down, its worker then
    // ends it, when it has waited at least grace; false when there is none that old.
    bool CutLongest(std::chrono::milliseconds grace, const std::string* address = nullptr);

  private:
    struct Entry {
      std::chrono::steady_clock::time_point Since;
      std::string Address;
    };
    std::mutex mutex_;
    std::map<socket_t, Entry> since_;
  };

  // The workers that the connections of one client address may hold at once. A connection
  // beyond its address's share is parked, holding no worker, and served when a connection of
  // its address ends: a client that opens a hundred connections has its requests run a few
  // at a time, and the other clients find workers free.
  class Shares {
  public:
    explicit Shares(std::size_t perAddress) : perAddress_(perAddress) {}
    // True when `socket` may be served now; false when it is parked.
    bool Enter(const std::string& address, socket_t socket);
    // A connection of `address` has ended: the parked one of that address to serve next, on
    // the same share.
    std::optional<socket_t> Leave(const std::string& address);
    // The addresses that have connections parked, with their number.
    std::vector<std::pair<std::string, std::size_t>> Crowded();

  private:
    struct Address {
      std::size_t Served = 0;
      std::deque<socket_t> Parked;
    };
    std::size_t perAddress_;
    std::mutex mutex_;
    std::map<std::string, Address> addresses_;
  };

  // A fixed set of workers that cuts waiting connections while new ones find none free, or
  // find their address's share taken. A connection is cut only once it has waited a moment:
  // one that has just been taken gets the time to send its request, however busy the machine;
  // a watcher keeps cutting while connections queue, so that no one waits for the next
  // connection to arrive.
  class Workers : public httplib::TaskQueue {
  public:
    Workers(std::size_t count, Waiting& waiting, Shares& shares);
    void enqueue(std::function<void()> job) override;
    void shutdown() override;

  private:
    void Work();
    void Watch();
    // Cuts as many connections as are queued behind busy workers, of those old enough, and of
    // each address as many as it has parked.
    void CutForQueued();

    Waiting& waiting_;
    Shares& shares_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable watch_;
    std::deque<std::function<void()>> jobs_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
    std::thread watcher_;
  };

  bool process_and_close_socket(socket_t socket) override;
  // Serves the requests of one connection, then closes it.
  bool Serve(socket_t socket, const std::string& address);
  bool Stopped() const { return svr_sock_ == INVALID_SOCKET; }
  bool AwaitRequest(socket_t socket) const;

  ConnectionLimits limits_;
  Waiting waiting_;
  Shares shares_;
};

} // namespace orvane::server
