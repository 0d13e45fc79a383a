#include "http/QueryString.h"

#include <gtest/gtest.h>

namespace orvane::server {
namespace {

TEST(QueryStringTest, KeepsEqualsSignsAndDecodesEscapes) {
  QueryParameters parameters = ParseQueryString(
      "/orvane/AxUpdate?XMLC_OutputFormat=XML&SQLExecute=Update%20t%20set%20a='x=y%26z',b=1+2"
      "%20where%20(d=%2301/02/2010%23)");
  EXPECT_EQ(parameters.at("XMLC_OutputFormat"), "XML");
  EXPECT_EQ(parameters.at("SQLExecute"), "Update t set a='x=y&z',b=1+2 where (d=#01/02/2010#)");
}

TEST(QueryStringTest, HandlesOddPairs) {
  QueryParameters parameters =
      ParseQueryString("/s?a=1&&b&c=&a=2&bad=%zz%4&high=%E9t%c3%a9&rptSelect=idVO=12");
  EXPECT_EQ(parameters.at("a"), "1"); // the first wins
  EXPECT_EQ(parameters.at("b"), "");
  EXPECT_EQ(parameters.at("c"), "");
  EXPECT_EQ(parameters.at("bad"), "%zz%4");
  EXPECT_EQ(parameters.at("high"), "\xE9t\xC3\xA9");
  EXPECT_EQ(parameters.at("rptSelect"), "idVO=12");
  EXPECT_TRUE(ParseQueryString("/s").empty());
  EXPECT_TRUE(ParseQueryString("/s?").empty());
}

} // namespace
} // namespace orvane::server
