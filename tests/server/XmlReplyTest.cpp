#include "http/XmlReply.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::server {
namespace {

struct EscapeCase {
  std::string Text;
  std::string Escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.Text);
}

class AppendEscapedTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(AppendEscapedTest, EscapesTheMarkupSignsReplacesForbiddenControlsAndKeepsTheRest) {
  std::string document = "<v>";
  AppendEscaped(document, GetParam().Text);
  EXPECT_EQ(document, "<v>" + GetParam().Escaped);
  EXPECT_EQ(NeedsEscaping(GetParam().Text), GetParam().Text != GetParam().Escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AppendEscapedTest,
    testing::Values(EscapeCase{"", ""}, EscapeCase{"plain text", "plain text"},
                    EscapeCase{"<", "&lt;"}, EscapeCase{"&&", "&amp;&amp;"},
                    EscapeCase{"<start", "&lt;start"}, EscapeCase{"end>", "end&gt;"},
                    EscapeCase{"a<b&c>d", "a&lt;b&amp;c&gt;d"},
                    EscapeCase{"\xE9t\xE9 <", "\xE9t\xE9 &lt;"},
                    // signs in the first, the last and a later word of
                    // eight bytes, and in the bytes after the last word
                    EscapeCase{"&1234567", "&amp;1234567"}, EscapeCase{"1234567>", "1234567&gt;"},
                    EscapeCase{"12345678abcdefg<", "12345678abcdefg&lt;"},
                    EscapeCase{"12345678abc&", "12345678abc&amp;"},
                    EscapeCase{"12345678abcdefgh\xBC\xBE\xA6", "12345678abcdefgh\xBC\xBE\xA6"},
                    // XML 1.0 has tab, LF and CR, and no other control
                    EscapeCase{"a\tb\r\n12345678\x7F", "a\tb\r\n12345678\x7F"},
                    EscapeCase{std::string("avant\0apres", 11), "avant?apres"},
                    EscapeCase{"\x01\x1F 234567\x0B", "?? 234567?"},
                    EscapeCase{"12345678\tabcdefg\x1B", "12345678\tabcdefg?"}));

} // namespace
} // namespace orvane::server
