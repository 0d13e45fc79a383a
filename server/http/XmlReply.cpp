#include "http/XmlReply.h"

#include "text/Cp1252.h"

namespace orvane::server {

std::string XmlDocument(std::string_view body) {
  std::string document = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n";
  document.append(body);
  return document;
}

std::string ErrorDocument(std::string_view root, std::string_view utf8Message) {
  std::string body = "<" + std::string(root) + "><LogItems><LogItem>";
  body += Utf8ToCp1252(utf8Message);
  body += "</LogItem></LogItems></" + std::string(root) + ">";
  return XmlDocument(body);
}

} // namespace orvane::server
