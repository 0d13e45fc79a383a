#include "text/Cp1252.h"
#include "text/Utf8.h"

#include <array>
#include <cstdint>

namespace orvane {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ToCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

} // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (unsigned char b : text)
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char32_t(b));
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendUtf8AsCp1252(out, text);
  return out;
}

void AppendUtf8AsCp1252(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // ASCII is the same in both: a run of it is copied whole.
    std::size_t asciiEnd = i;
    while (asciiEnd < text.size() && static_cast<unsigned char>(text[asciiEnd]) < 0x80)
      ++asciiEnd;
    out.append(text.data() + i, asciiEnd - i);
    i = asciiEnd;
    if (i == text.size()) break;
    const auto lead = static_cast<unsigned char>(text[i]); // 0x80 or above
    const int extra = (lead >> 5) == 0x6    ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    if (extra < 0 || i + extra >= text.size()) {
      out += '?';
      ++i;
      continue;
    }
    char32_t c = lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      c = (c << 6) | (next & 0x3F);
    }
    // An overlong form (such as C0 AF for "/") is malformed: read as the character, harmless
    // bytes of a file name would become a "/" or a quote in the core text.
    static constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kShortest[extra]) valid = false;
    if (!valid) {
      out += '?';
      ++i;
      continue;
    }
    out += ToCp1252(c);
    i += extra + 1;
  }
}

std::string PathForDisplay(std::string_view systemPath) {
  return Utf8ToCp1252(systemPath);
}

} // namespace orvane
