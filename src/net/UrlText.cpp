#include "net/UrlText.h"

namespace orvane {

namespace {

void AppendPercentEncoded(std::string& out, unsigned char byte) {
  static constexpr char digits[] = "0123456789ABCDEF";
  out += '%';
  out += digits[byte >> 4];
  out += digits[byte & 0x0F];
}

bool QueryParsingChanges(unsigned char byte) {
  return byte == '%' || byte == '&' || byte == '+' || byte == '=' || byte < 0x20 || byte >= 0x7F;
}

bool Unreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

} // namespace

std::string EscapeUrl(std::string_view url) {
  std::string escaped;
  escaped.reserve(url.size());
  for (char c : url) {
    if (c == ' ')
      escaped += "%20";
    else if (c == '#')
      escaped += "%23";
    else
      escaped += c;
  }
  return escaped;
}

std::string QueryValue(std::string_view text) {
  std::string encoded;
  encoded.reserve(text.size());
  for (char c : text) {
    if (QueryParsingChanges(static_cast<unsigned char>(c)))
      AppendPercentEncoded(encoded, static_cast<unsigned char>(c));
    else
      encoded += c;
  }
  return encoded;
}

std::string UrlPathSegment(std::string_view name) {
  std::string segment;
  segment.reserve(name.size());
  for (char c : name) {
    if (Unreserved(static_cast<unsigned char>(c)))
      segment += c;
    else
      AppendPercentEncoded(segment, static_cast<unsigned char>(c));
  }
  return segment;
}

} // namespace orvane
