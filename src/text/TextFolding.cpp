#include "text/TextFolding.h"

#include <array>

namespace orvane {
namespace {

// The folded spelling of each Windows-1252 byte; empty for the bytes that stay as they are.
constexpr std::array<std::string_view, 256> FoldTable() {
  std::array<std::string_view, 256> table{};
  constexpr std::string_view lower[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                        "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                        "s", "t", "u", "v", "w", "x", "y", "z"};
  for (int letter = 0; letter < 26; ++letter)
    table['A' + letter] = lower[letter];
  table[0x8A] = table[0x9A] = "s"; // Š š
  table[0x8C] = table[0x9C] = "oe";
  table[0x8E] = table[0x9E] = "z"; // Ž ž
  table[0x9F] = table[0xFF] = table[0xDD] = table[0xFD] = "y";
  for (int c = 0xC0; c <= 0xC5; ++c)
    table[c] = table[c + 0x20] = "a";
  table[0xC6] = table[0xE6] = "ae";
  table[0xC7] = table[0xE7] = "c";
  for (int c = 0xC8; c <= 0xCB; ++c)
    table[c] = table[c + 0x20] = "e";
  for (int c = 0xCC; c <= 0xCF; ++c)
    table[c] = table[c + 0x20] = "i";
  table[0xD1] = table[0xF1] = "n";
  for (int c = 0xD2; c <= 0xD6; ++c)
    table[c] = table[c + 0x20] = "o";
  table[0xD8] = table[0xF8] = "o";
  for (int c = 0xD9; c <= 0xDC; ++c)
    table[c] = table[c + 0x20] = "u";
  table[0xDF] = "ss";
  return table;
}

constexpr std::array<std::string_view, 256> Fold = FoldTable();

// text with its capitals, accented ones included, in lower case.
std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
      c = static_cast<char>(byte + 0x20);
    else if (byte == 0x8A || byte == 0x8C || byte == 0x8E)
      c = static_cast<char>(byte + 0x10);
    else if (byte == 0x9F)
      c = static_cast<char>(0xFF);
  }
  return lower;
}

} // namespace

std::string FoldedText(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (char c : text) {
    const std::string_view spelling = Fold[static_cast<unsigned char>(c)];
    if (spelling.empty())
      folded += c;
    else
      folded += spelling;
  }
  return folded;
}

int CompareFrench(std::string_view a, std::string_view b) {
  if (const int folded = FoldedText(a).compare(FoldedText(b)); folded != 0) return folded;
  // Then the accents, on texts in lower case: an unaccented letter (below 0x80) comes before
  // its accented forms.
  if (const int accents = LowerCase(a).compare(LowerCase(b)); accents != 0) return accents;
  // Then the letter case: lower case first.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return LowerCase(a.substr(i, 1)) == std::string(a.substr(i, 1)) ? -1 : 1;
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace orvane
