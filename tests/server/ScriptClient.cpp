#include "ScriptClient.h"

#include "net/UrlText.h"

#include <httplib.h>

#include <stdexcept>

namespace orvane::test {

ScriptReply RawGet(const std::string& url,
                   const std::vector<std::pair<std::string, std::string>>& headers) {
  // "http://host:port/path..." → the client for host:port and the raw path.
  std::size_t hostStart = url.find("://");
  std::size_t pathStart = url.find('/', hostStart + 3);
  if (hostStart == std::string::npos || pathStart == std::string::npos)
    throw std::invalid_argument("not an absolute URL: " + url);
  httplib::Client client(url.substr(0, pathStart));
  client.set_url_encode(false);
  client.set_read_timeout(60);
  httplib::Headers requestHeaders(headers.begin(), headers.end());
  httplib::Result result = client.Get(url.substr(pathStart), requestHeaders);
  if (!result) throw std::runtime_error("request failed: " + httplib::to_string(result.error()));
  return {result->status, result->get_header_value("Content-Type"), result->body};
}

ScriptReply EditorGet(const std::string& url) {
  return RawGet(EscapeUrl(url));
}

std::vector<std::string> AllValues(const std::string& reply, const std::string& name) {
  std::vector<std::string> values;
  const std::string open = "<" + name + ">", close = "</" + name + ">";
  for (std::size_t at = 0; (at = reply.find(open, at)) != std::string::npos;) {
    std::size_t end = reply.find(close, at);
    if (end == std::string::npos) break;
    values.push_back(reply.substr(at + open.size(), end - at - open.size()));
    at = end + close.size();
  }
  return values;
}

std::vector<std::string> LogItems(const std::string& reply) {
  return AllValues(reply, "LogItem");
}

std::string FirstValue(const std::string& reply, const std::string& name) {
  std::vector<std::string> values = AllValues(reply, name);
  return values.empty() ? std::string() : values.front();
}

} // namespace orvane::test
