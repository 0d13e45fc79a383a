#include "net/HttpClient.h"

#include "net/NetError.h"
#include "net/UrlText.h"

#include <memory>
#include <stdexcept>

namespace orvane {

namespace {

struct SlistFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, SlistFree>;

void Append(HeaderList& list, const std::string& header) {
  curl_slist* longer = curl_slist_append(list.get(), header.c_str());
  if (!longer) throw NetError("out of memory for the request headers");
  list.release();
  list.reset(longer);
}

struct Reply {
  std::size_t maxBytes = 0;
  std::string body;
  std::string statusLine;
  std::string failure; // why a callback ended the transfer
  bool tooLarge = false;
};

std::string TooLarge(std::size_t maxBytes) {
  return "the reply is larger than " + std::to_string(maxBytes) + " bytes";
}

// No exception may cross libcurl's C frames: a callback that fails says so and returns a count
// that ends the transfer.
template <typename Receive> size_t Guarded(Reply& reply, size_t bytes, Receive receive) {
  try {
    receive();
    return bytes;
  } catch (const std::exception& error) {
    reply.failure = error.what();
    return 0;
  }
}

size_t ReceiveBody(char* data, size_t size, size_t count, void* target) {
  auto& reply = *static_cast<Reply*>(target);
  return Guarded(reply, size * count, [&] {
    if (reply.body.size() + size * count > reply.maxBytes) {
      reply.tooLarge = true;
      throw std::length_error(TooLarge(reply.maxBytes));
    }
    reply.body.append(data, size * count);
  });
}

// Keeps the last status line, so that an interim "100 Continue" gives way to the final status.
size_t ReceiveHeader(char* data, size_t size, size_t count, void* target) {
  auto& reply = *static_cast<Reply*>(target);
  return Guarded(reply, size * count, [&] {
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
      reply.statusLine = line;
    }
  });
}

} // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  curl_url_cleanup(url_);
}

std::string HttpClient::Get(std::string_view url) {
  return Send(url, nullptr);
}

std::string HttpClient::Post(std::string_view url, const MultipartForm& form) {
  ContentType = form.ContentType();
  const std::string body = form.Body();
  return Send(url, &body);
}

std::string HttpClient::Url() const {
  if (!url_) return {};
  char* text = nullptr;
  if (curl_url_get(url_, CURLUPART_URL, &text, 0) != CURLUE_OK) return {};
  std::string url = text;
  curl_free(text);
  return url;
}

void HttpClient::ResolveUrl(std::string_view url) {
  if (url.empty()) throw NetError("URL rejected: the URL is empty");
  // On a copy of the previous URL, libcurl resolves a relative reference against it and lets an
  // absolute URL replace it whole.
  CURLU* next = url_ ? curl_url_dup(url_) : curl_url();
  if (!next) throw NetError("out of memory for the URL");
  const std::string text(url);
  CURLUcode parsed = curl_url_set(next, CURLUPART_URL, text.c_str(), 0);
  if (parsed != CURLUE_OK) {
    curl_url_cleanup(next);
    throw NetError(std::string("URL rejected: ") + curl_url_strerror(parsed));
  }
  // This client never authenticates: credentials written into a URL are not sent either.
  curl_url_set(next, CURLUPART_USER, nullptr, 0);
  curl_url_set(next, CURLUPART_PASSWORD, nullptr, 0);
  curl_url_set(next, CURLUPART_OPTIONS, nullptr, 0);
  curl_url_cleanup(url_);
  url_ = next;
}

std::string HttpClient::Send(std::string_view url, const std::string* body) {
  CURL* easy = session_.NewTransfer(); // refused first while a request is under way
  ResolveUrl(url);
  session_.ProcessMessages = ProcessMessages;
  session_.OnStatus = OnStatus;
  curl_easy_setopt(easy, CURLOPT_CURLU, url_);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_COOKIEFILE, ""); // cookie engine on; the session keeps the cookies
  // One connection per request, so that every request reports its own connect and disconnect.
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, UserAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_PROXY, ProxyServer.c_str());
  curl_easy_setopt(easy, CURLOPT_PROXYPORT, static_cast<long>(ProxyPort));
  curl_easy_setopt(easy, CURLOPT_NOPROXY, ""); // every host goes through it, whatever no_proxy says

  HeaderList headers;
  Append(headers, "Accept: " + Accept);
  Append(headers, "Content-Type: " + ContentType);
  Append(headers, "Expect:"); // the body goes out at once, without waiting for "100 Continue"
  if (!DesktopUser.empty())
    Append(headers, "X-Orvane-Desktop-User: " + UrlPathSegment(DesktopUser));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
  if (body) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body->data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
  }

  Reply reply;
  reply.maxBytes = MaxReplyBytes;
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &ReceiveBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReceiveHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &reply);
  // A reply announced larger than the limit is refused before its body comes.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxReplyBytes));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(RequestTimeout.count()));
  try {
    session_.Perform(ReadTimeout);
  } catch (const NetError& error) {
    if (!reply.failure.empty())
      throw NetError(reply.failure, reply.tooLarge ? NetFailure::ReplyTooLarge : error.Kind(),
                     error.Peer());
    throw;
  }

  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299)
    throw NetError(reply.statusLine.empty() ? "HTTP status " + std::to_string(status)
                                            : reply.statusLine,
                   NetFailure::ServerError, session_.Peer());
  return std::move(reply.body);
}

} // namespace orvane
