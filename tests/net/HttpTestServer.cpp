#include "HttpTestServer.h"

#include <chrono>
#include <stdexcept>

namespace orvane::test {

std::string ReceivedRequest::Header(const std::string& name) const {
  auto found = headers.find(name);
  return found == headers.end() ? std::string() : found->second;
}

std::vector<httplib::MultipartFormData> ReadFormParts(const httplib::ContentReader& reader) {
  std::vector<httplib::MultipartFormData> parts;
  reader(
      [&](const httplib::MultipartFormData& header) {
        parts.push_back(header);
        return true;
      },
      [&](const char* data, size_t size) {
        parts.back().content.append(data, size);
        return true;
      });
  return parts;
}

HttpTestServer::HttpTestServer(const std::function<void(httplib::Server&)>& routes) {
  server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
    std::lock_guard lock(mutex_);
    requests_.push_back(
        {request.method, request.target, request.path, request.body, request.headers});
    return httplib::Server::HandlerResponse::Unhandled;
  });
  routes(server_);
  // Once bound, the socket listens: connections wait in its backlog until the thread accepts.
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot bind the test HTTP server");
  listener_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() only takes effect once the accept loop runs. A listener that ended instead never
  // runs it, so the wait has a limit.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!server_.is_running()) {
    if (std::chrono::steady_clock::now() > deadline) {
      server_.stop();
      listener_.join();
      throw std::runtime_error("the test HTTP server did not start accepting within a minute");
    }
    std::this_thread::yield();
  }
}

HttpTestServer::~HttpTestServer() {
  server_.stop();
  listener_.join();
}

std::string HttpTestServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<ReceivedRequest> HttpTestServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

} // namespace orvane::test
