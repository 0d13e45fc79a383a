#pragma once
// The HTTP client of the editor: plain GET and multipart POST with fixed headers, a cookie
// store of its own, no authentication and no redirections, an optional proxy, and URLs
// resolved against the previous request of the same client.
#include "net/CurlSession.h"
#include "net/MultipartForm.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace orvane {

class HttpClient {
public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Each returns the whole body of a reply with a status in 200-299, byte for byte; any other
  // status (3xx, 401 and 407 included), a transport error, a time-out or a reply larger than
  // MaxReplyBytes throws NetError, and the client stays ready for the next request.
  std::string Get(std::string_view url);
  // Makes the form's content type the request content type of this client, for this request
  // and the following ones.
  std::string Post(std::string_view url, const MultipartForm& form);

  std::chrono::milliseconds ReadTimeout{5000};
  // The whole request, however steadily the server sends.
  std::chrono::milliseconds RequestTimeout{60000};
  std::size_t MaxReplyBytes = 64 * 1024 * 1024;
  std::string ContentType = "text/html";
  std::string Accept = "text/html, */*";
  std::string UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
  // The login of the person at the desktop, sent with each request in the header
  // X-Orvane-Desktop-User, percent-encoded as a URL path segment (every byte but letters,
  // digits, "-", ".", "_" and "~" as "%XX"), so that it stays on one line; the server decodes it
  // and records it as given, for its journal. None is sent while it is empty.
  std::string DesktopUser;
  // No proxy while ProxyServer is empty (proxy variables of the environment are ignored too).
  std::string ProxyServer;
  int ProxyPort = 0;

  // The anti-freeze: called between waiting slices of at most 250 ms.
  std::function<void()> ProcessMessages;
  // Receives the connection status texts: connecting, connected, disconnecting, disconnected.
  std::function<void(const std::string&)> OnStatus;

  // The URL of the previous request, against which a URL without scheme and host is resolved;
  // empty before the first request.
  std::string Url() const;

private:
  void ResolveUrl(std::string_view url);
  std::string Send(std::string_view url, const std::string* body);

  CurlSession session_;
  CURLU* url_ = nullptr;
};

} // namespace orvane
