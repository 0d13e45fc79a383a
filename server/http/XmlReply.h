#pragma once
// The envelope of every script reply: an XML document declared ISO-8859-15 and sent as the
// Windows-1252 bytes of the editor's text. Values go in byte for byte: the editor's tag reader
// decodes no entities.
#include <string>
#include <string_view>

namespace orvane::server {

inline constexpr const char* XmlContentType = "text/xml; charset=ISO-8859-15";

// The declaration followed by `body`.
std::string XmlDocument(std::string_view body);

// A document whose root `root` holds one "LogItem" with `utf8Message` (converted to
// Windows-1252) inside "LogItems".
std::string ErrorDocument(std::string_view root, std::string_view utf8Message);

} // namespace orvane::server
