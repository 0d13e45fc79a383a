#pragma once
// The escaping of the text that goes into a request URL.
#include <string>
#include <string_view>

namespace orvane {

// What the request operations do to every URL before it goes out: each blank becomes "%20",
// then each "#" becomes "%23"; nothing else changes (a "%" already present stays as it is).
std::string EscapeUrl(std::string_view url);

// A value placed after "name=" in a query string, with every character that the server's query
// parsing would change or cut percent-encoded: "%", "&", "+", "=", control characters and bytes
// from 0x80 up. Blanks and "#" are left to EscapeUrl; quotes, "<", ">", "(" and "," stay
// readable in the request line.
std::string QueryValue(std::string_view text);

// A name as one path segment of a URL: every byte but letters, digits, "-", ".", "_" and "~"
// percent-encoded, so that nothing in it can add a level, a query or a fragment.
std::string UrlPathSegment(std::string_view name);

} // namespace orvane
