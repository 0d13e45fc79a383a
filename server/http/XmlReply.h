#pragma once
// The envelope of every script reply: an XML document declared ISO-8859-15 and sent as the
// Windows-1252 bytes of the editor's text. Names and values are escaped by one rule that the
// editor's value reader undoes: "&", "<" and ">" are written "&amp;", "&lt;" and "&gt;", every
// other byte as it is, but for the control characters that XML 1.0 forbids (all below 0x20 but
// tab, LF and CR), written "?" as any character without a Windows-1252 form. A stored text can
// then never close an element or open one of its own, nor make the document unreadable.
#include <string>
#include <string_view>

namespace orvane::server {

inline constexpr const char* XmlContentType = "text/xml; charset=ISO-8859-15";

// Appends text with "&", "<" and ">" escaped and the forbidden control characters replaced.
void AppendEscaped(std::string& document, std::string_view text);
// Whether text holds one of the signs AppendEscaped escapes or replaces.
bool NeedsEscaping(std::string_view text);

// The declaration followed by `body`.
std::string XmlDocument(std::string_view body);

// A document whose root `root` holds one "LogItem" with `utf8Message` (converted to
// Windows-1252) inside "LogItems", followed by `elements` (Windows-1252, escaped already).
std::string ErrorDocument(std::string_view root, std::string_view utf8Message,
                          std::string_view elements = {});

} // namespace orvane::server
