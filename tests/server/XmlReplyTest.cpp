#include "http/XmlReply.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::server {
namespace {

struct EscapeCase {
  const char* Text;
  const char* Escaped;
};

class AppendEscapedTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(AppendEscapedTest, EscapesOnlyTheMarkupSignsAndKeepsEveryOtherByte) {
  std::string document = "<v>";
  AppendEscaped(document, GetParam().Text);
  EXPECT_EQ(document, std::string("<v>") + GetParam().Escaped);
}

INSTANTIATE_TEST_SUITE_P(Texts, AppendEscapedTest,
                         testing::Values(EscapeCase{"", ""}, EscapeCase{"plain text", "plain text"},
                                         EscapeCase{"<", "&lt;"}, EscapeCase{"&&", "&amp;&amp;"},
                                         EscapeCase{"<start", "&lt;start"},
                                         EscapeCase{"end>", "end&gt;"},
                                         EscapeCase{"a<b&c>d", "a&lt;b&amp;c&gt;d"},
                                         EscapeCase{"\xE9t\xE9 <", "\xE9t\xE9 &lt;"}));

} // namespace
} // namespace orvane::server
