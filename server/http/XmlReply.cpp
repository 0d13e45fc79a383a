#include "http/XmlReply.h"

#include "text/Cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace orvane::server {

namespace {

// The control characters that XML 1.0 forbids.
bool IsForbidden(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
}

constexpr auto kEscaped = [] {
  std::array<bool, 256> escaped{};
  escaped['&'] = escaped['<'] = escaped['>'] = true;
  for (int c = 0; c < 0x20; ++c)
    escaped[c] = c != '\t' && c != '\n' && c != '\r';
  return escaped;
}();

bool IsEscaped(char c) {
  return kEscaped[static_cast<unsigned char>(c)];
}

} // namespace

// Whether any byte of the eight in `word` equals `sign` (the classic test for a zero byte,
// applied to word ^ sign in every byte).
bool HasByte(std::uint64_t word, unsigned char sign) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  std::uint64_t x = word ^ (kOnes * sign);
  return ((x - kOnes) & ~x & kHighs) != 0;
}

// Whether any byte of the eight in `word` is below 0x20 (the same test against 0x20 in every
// byte).
bool HasControl(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  return ((word - kOnes * 0x20) & ~word & kHighs) != 0;
}

// Eight bytes at a time: the documents look at every name and value they write. A word with a
// tab or a line end is looked at byte by byte.
bool NeedsEscaping(std::string_view text) {
  const char* data = text.data();
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    if (HasByte(word, '&') || HasByte(word, '<') || HasByte(word, '>')) return true;
    if (HasControl(word))
      for (std::size_t j = i; j < i + 8; ++j)
        if (IsForbidden(data[j])) return true;
  }
  for (; i < text.size(); ++i)
    if (IsEscaped(data[i])) return true;
  return false;
}

void AppendEscaped(std::string& document, std::string_view text) {
  // Runs without a sign to escape are copied whole: most values have none.
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = data[i];
    if (!IsEscaped(c)) continue;
    document.append(data + runStart, i - runStart);
    document.append(c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : "?");
    runStart = i + 1;
  }
  document.append(data + runStart, size - runStart);
}

std::string XmlDocument(std::string_view body) {
  std::string document = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n";
  document.append(body);
  return document;
}

std::string ErrorDocument(std::string_view root, std::string_view utf8Message,
                          std::string_view elements) {
  std::string body;
  body.append("<").append(root).append("><LogItems><LogItem>");
  // Messages may quote what the client sent. A "<" there could close the item list early, and
  // the editor, which finds tags by plain search, would then read the failure as success.
  AppendEscaped(body, Utf8ToCp1252(utf8Message));
  body.append("</LogItem></LogItems>").append(elements).append("</").append(root).append(">");
  return XmlDocument(body);
}

} // namespace orvane::server
