#include "http/XmlReply.h"

#include "text/Cp1252.h"

#include <array>

namespace orvane::server {

void AppendEscaped(std::string& document, std::string_view text) {
  // Runs without a sign to escape are copied whole: most values have none.
  static constexpr auto kEscaped = [] {
    std::array<bool, 256> escaped{};
    escaped['&'] = escaped['<'] = escaped['>'] = true;
    return escaped;
  }();
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = data[i];
    if (!kEscaped[static_cast<unsigned char>(c)]) continue;
    document.append(data + runStart, i - runStart);
    document.append(c == '&' ? "&amp;" : c == '<' ? "&lt;" : "&gt;");
    runStart = i + 1;
  }
  document.append(data + runStart, size - runStart);
}

std::string XmlDocument(std::string_view body) {
  std::string document = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n";
  document.append(body);
  return document;
}

std::string ErrorDocument(std::string_view root, std::string_view utf8Message) {
  std::string body;
  body.append("<").append(root).append("><LogItems><LogItem>");
  // Messages may quote what the client sent. A "<" there could close the item list early, and
  // the editor, which finds tags by plain search, would then read the failure as success.
  AppendEscaped(body, Utf8ToCp1252(utf8Message));
  body.append("</LogItem></LogItems></").append(root).append(">");
  return XmlDocument(body);
}

} // namespace orvane::server
