#pragma once
// An in-process HTTP server on a free loopback port for the network tests, which records every
// request it receives exactly as it came (raw request target, headers, body).
#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvane::test {

struct ReceivedRequest {
  std::string method, target, path, body;
  httplib::Headers headers;
  std::string Header(const std::string& name) const;
};

// The parts of a multipart request, in the order the server's parser meets them.
std::vector<httplib::MultipartFormData> ReadFormParts(const httplib::ContentReader& reader);

// Holds server handlers back until the test opens it.
class Gate {
public:
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
  }

private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

class HttpTestServer {
public:
  // routes registers the handlers; it runs before the server accepts anything.
  explicit HttpTestServer(const std::function<void(httplib::Server&)>& routes);
  ~HttpTestServer();

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path
  std::string Url(const std::string& path) const;
  std::vector<ReceivedRequest> Requests() const;

private:
  httplib::Server server_;
  int port_ = 0;
  std::thread listener_;
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> requests_;
};

} // namespace orvane::test
