#include "http/XmlReply.h"

#include "text/Cp1252.h"

namespace orvane::server {

std::string XmlDocument(std::string_view body) {
  std::string document = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n";
  document.append(body);
  return document;
}

std::string ErrorDocument(std::string_view root, std::string_view utf8Message) {
  std::string body;
  body.append("<").append(root).append("><LogItems><LogItem>");
  body.append(Utf8ToCp1252(utf8Message));
  body.append("</LogItem></LogItems></").append(root).append(">");
  return XmlDocument(body);
}

} // namespace orvane::server
