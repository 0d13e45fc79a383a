#include "net/CurlSession.h"

#include "net/NetError.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvane {

namespace {

using Clock = std::chrono::steady_clock;

std::string AddressText(const curl_sockaddr& address) {
  char host[INET6_ADDRSTRLEN] = "";
  if (address.family == AF_INET) {
    const auto& ip4 = reinterpret_cast<const sockaddr_in&>(address.addr);
    inet_ntop(AF_INET, &ip4.sin_addr, host, sizeof host);
    return std::string(host) + ":" + std::to_string(ntohs(ip4.sin_port));
  }
  if (address.family == AF_INET6) {
    const auto& ip6 = reinterpret_cast<const sockaddr_in6&>(address.addr);
    inet_ntop(AF_INET6, &ip6.sin6_addr, host, sizeof host);
    return "[" + std::string(host) + "]:" + std::to_string(ntohs(ip6.sin6_port));
  }
  return "?";
}

// Every byte that went either way so far, headers included: the read time-out counts from the
// last time this grew.
curl_off_t BytesMoved(CURL* easy) {
  curl_off_t received = 0, sent = 0;
  long headers = 0;
  curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
  curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &sent);
  curl_easy_getinfo(easy, CURLINFO_HEADER_SIZE, &headers);
  return received + sent + headers;
}

NetFailure FailureOf(CURLcode result) {
  switch (result) {
  case CURLE_COULDNT_CONNECT:
    return NetFailure::CannotConnect;
  case CURLE_OPERATION_TIMEDOUT:
    return NetFailure::TimedOut;
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_RESOLVE_PROXY:
    return NetFailure::UnknownHost;
  case CURLE_FILESIZE_EXCEEDED:
    return NetFailure::ReplyTooLarge;
  case CURLE_LOGIN_DENIED:
    return NetFailure::LoginRefused;
  case CURLE_REMOTE_FILE_NOT_FOUND:
    return NetFailure::FileNotFound;
  default:
    return NetFailure::Other;
  }
}

} // namespace

std::string CurlSession::Peer() const {
  char* effective = nullptr;
  if (!easy_ || curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &effective) != CURLE_OK ||
      !effective)
    return {};
  CURLU* url = curl_url();
  if (!url) return {};
  std::string peer;
  char* host = nullptr;
  char* port = nullptr;
  if (curl_url_set(url, CURLUPART_URL, effective, 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
    peer = std::string(host) + ":" + port;
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(url);
  return peer;
}

CurlSession::CurlSession() {
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (initialised != CURLE_OK) throw NetError(curl_easy_strerror(initialised));
  multi_ = curl_multi_init();
  share_ = curl_share_init();
  if (!multi_ || !share_ ||
      curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE) != CURLSHE_OK) {
    curl_share_cleanup(share_);
    curl_multi_cleanup(multi_);
    throw NetError("libcurl could not create a transfer session");
  }
}

CurlSession::~CurlSession() {
  // Closing the cached connections reports through the handler, whose owner may be gone.
  OnStatus = nullptr;
  curl_multi_cleanup(multi_);
  curl_easy_cleanup(easy_);
  curl_share_cleanup(share_);
}

CURL* CurlSession::NewTransfer() {
  if (running_) throw NetError("a request is already under way on this connection");
  curl_easy_cleanup(easy_);
  easy_ = curl_easy_init();
  if (!easy_) throw NetError("libcurl could not create a transfer handle");
  errorBuffer_[0] = '\0';
  curl_easy_setopt(easy_, CURLOPT_SHARE, share_);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &CurlSession::OpenSocket);
  curl_easy_setopt(easy_, CURLOPT_OPENSOCKETDATA, this);
  curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETFUNCTION, &CurlSession::CloseSocket);
  curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETDATA, this);
  curl_easy_setopt(easy_, CURLOPT_PREREQFUNCTION, &CurlSession::Connected);
  curl_easy_setopt(easy_, CURLOPT_PREREQDATA, this);
  return easy_;
}

void CurlSession::Perform(std::chrono::milliseconds readTimeout) {
  if (!easy_) throw NetError("no transfer was set up");
  if (running_) throw NetError("a request is already under way on this connection");
  struct Running {
    CurlSession& session;
    ~Running() {
      curl_multi_remove_handle(session.multi_, session.easy_);
      session.running_ = false;
    }
  };
  running_ = true;
  Running running{*this};
  handlerFailure_ = nullptr;
  CURLMcode added = curl_multi_add_handle(multi_, easy_);
  if (added != CURLM_OK) throw NetError(curl_multi_strerror(added));
  RunToEnd(readTimeout);
}

void CurlSession::RunToEnd(std::chrono::milliseconds readTimeout) {
  const auto start = Clock::now();
  auto lastHook = start, lastActivity = start;
  curl_off_t moved = -1;
  for (;;) {
    int transfers = 0;
    CURLMcode performed = curl_multi_perform(multi_, &transfers);
    if (handlerFailure_) std::rethrow_exception(handlerFailure_);
    if (performed != CURLM_OK) throw NetError(curl_multi_strerror(performed));
    if (transfers == 0) break;

    auto now = Clock::now();
    if (curl_off_t movedNow = BytesMoved(easy_); movedNow != moved) {
      moved = movedNow;
      lastActivity = now;
    }
    if (now - lastActivity >= readTimeout)
      throw NetError("Read timed out: nothing received for " + std::to_string(readTimeout.count()) +
                         " ms",
                     NetFailure::TimedOut, Peer());
    if (now - lastHook >= HookInterval) {
      if (ProcessMessages) ProcessMessages();
      lastHook = now = Clock::now();
    }
    auto wait = std::min(lastHook + HookInterval, lastActivity + readTimeout) - now;
    auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::max<decltype(waitMs)>(waitMs, 0)),
                    nullptr);
  }

  CURLcode result = CURLE_OK;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued))
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  const char* message = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(result);
  if (result == CURLE_REMOTE_FILE_NOT_FOUND) throw RemoteFileNotFound(message, Peer());
  if (result != CURLE_OK) throw NetError(message, FailureOf(result), Peer());
}

bool CurlSession::Report(const std::string& text) {
  if (!OnStatus || handlerFailure_) return !handlerFailure_;
  try {
    OnStatus(text);
    return true;
  } catch (...) {
    // An exception must not cross libcurl's C frames: keep it and raise it once libcurl returns.
    handlerFailure_ = std::current_exception();
    return false;
  }
}

curl_socket_t CurlSession::OpenSocket(void* session, curlsocktype, curl_sockaddr* address) {
  auto& self = *static_cast<CurlSession*>(session);
  if (!self.Report("Connecting to " + AddressText(*address) + ".")) return CURL_SOCKET_BAD;
  return socket(address->family, address->socktype, address->protocol);
}

int CurlSession::CloseSocket(void* session, curl_socket_t socket) {
  auto& self = *static_cast<CurlSession*>(session);
  self.Report("Disconnecting.");
  int closed = close(socket);
  self.Report("Disconnected.");
  return closed;
}

int CurlSession::Connected(void* session, char*, char*, int, int) {
  auto& self = *static_cast<CurlSession*>(session);
  return self.Report("Connected.") ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
}

} // namespace orvane
