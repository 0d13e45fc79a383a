#pragma once
// Texts compared as people read them: without letter case and without accents, on core text
// (Windows-1252). "Mégane", "MEGANE" and "megane" fold to the same text; "Œ" and "æ" to "oe" and
// "ae".
#include <string>
#include <string_view>

namespace orvane {

// text in lower case, every accented letter as its base letter, the ligatures spelled out.
std::string FoldedText(std::string_view text);

// The French order of two texts (negative, 0 or positive): by their folded texts first, then,
// between texts that fold alike, unaccented letters before accented ones, then lower case
// before upper case.
int CompareFrench(std::string_view a, std::string_view b);

} // namespace orvane
