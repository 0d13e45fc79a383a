#include "text/Cp1252.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

struct Case {
  std::string cp1252;
  std::string utf8;
};

TEST(Cp1252, ConvertsBothWays) {
  const Case cases[] = {
      {"plain", "plain"},
      {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"}, // été
      {"\x80", "\xE2\x82\xAC"},           // euro sign
      {"\x9C"
       "uvre",
       "\xC5\x93uvre"},     // œuvre
      {"\xFF", "\xC3\xBF"}, // ÿ
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
  }
}

TEST(Cp1252, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, UnmappableAndMalformedBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");        // a CJK character
  EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80x"), "?x");  // an emoji
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");              // truncated sequence
  EXPECT_EQ(Utf8ToCp1252("\xC3(b"), "?(b");            // bad continuation byte
  EXPECT_EQ(Utf8ToCp1252("..\xC0\xAFx"), "..??x");     // overlong "/"
  EXPECT_EQ(Utf8ToCp1252("\xE0\x80\xA2"), "???");      // overlong quote
  EXPECT_EQ(Utf8ToCp1252("\xF0\x80\x80\xAF"), "????"); // overlong "/" in four bytes
}

} // namespace
} // namespace orvane
