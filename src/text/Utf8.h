#pragma once
// UTF-8 encoding of single code points, for the converters that build UTF-8 text.
#include <string>

namespace orvane {

// Appends the one to four bytes of code point c.
void AppendUtf8(std::string& out, char32_t c);

} // namespace orvane
