#include "http/XmlReply.h"

#include "text/Cp1252.h"

namespace orvane::server {

void AppendEscaped(std::string& document, std::string_view text) {
  for (char c : text) {
    switch (c) {
    case '&':
      document.append("&amp;");
      break;
    case '<':
      document.append("&lt;");
      break;
    case '>':
      document.append("&gt;");
      break;
    default:
      document += c;
    }
  }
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
