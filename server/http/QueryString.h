#pragma once
// The query string of a request, read from the raw request target. The editor's SQL travels
// in it with only blanks and "#" escaped, so a value is full of "=" and may hold any byte:
// pairs are split at "&" only, the first "=" of a pair ends its name, "%XX" is decoded to its
// byte and "+" stays "+".
#include <map>
#include <string>
#include <string_view>

namespace orvane::server {

using QueryParameters = std::map<std::string, std::string, std::less<>>;

// Parameters of `target` ("/path?a=1&b=2"); the first of two parameters of the same name wins.
QueryParameters ParseQueryString(std::string_view target);

// "%XX" → the byte XX; a "%" not followed by two hexadecimal digits stays as it is.
std::string PercentDecode(std::string_view text);

} // namespace orvane::server
