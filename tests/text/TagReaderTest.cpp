#include "text/TagReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

struct FindCase {
  const char* what;
  std::string source;
  std::string name;
  std::string current; // also the expected Rest
};

TEST(XmlFind, PositionsOnTheFirstTagBeginningWithName) {
  const FindCase cases[] = {
      {"container", "<tVO><idVO>5</idVO><NVO>12</NVO></tVO>", "tVO", "<idVO>5</idVO><NVO>12</NVO>"},
      {"longer name first", "<d><tVOImages><i>1</i></tVOImages><tVO><idVO>5</idVO></tVO></d>",
       "tVO", "<i>1</i></tVOImages><tVO><idVO>5</idVO>"},
      {"attributes", "<r><User id=\"3\"><Name>x</Name></User></r>", "User", "<Name>x</Name>"},
      {"longer name with text first", "<UserSite>7</UserSite><User><Name>x</Name></User>", "User",
       "</UserSite><User><Name>x</Name>"},
      {"text before the first inner tag", "<tVO>\r\n  <a>1</a>\r\n</tVO>", "tVO", "<a>1</a>\r\n"},
      {"text-only element", "<NVO>12</NVO>", "NVO", ""},
      {"first closing tag ends it", "<g><g><a>1</a></g><b>2</b></g>", "g", "<g><a>1</a>"},
      {"no closing tag", "<tVO><a>1</a>", "tVO", ""},
      {"no inner tag", "<tVO", "tVO", ""},
      {"missing", "<tVN><a>1</a></tVN>", "tVO", ""},
      {"case-sensitive", "<TVO><a>1</a></TVO>", "tVO", ""},
  };
  for (const auto& c : cases) {
    TXml doc;
    doc.Source = c.source;
    doc.Rest = "stale";
    doc.Current = "stale";
    doc.Mark = 7;
    XmlFind(doc, c.name);
    EXPECT_EQ(doc.Current, c.current) << c.what;
    EXPECT_EQ(doc.Rest, c.current) << c.what;
    EXPECT_EQ(doc.Mark, 0) << c.what;
    EXPECT_EQ(doc.Source, c.source) << c.what;
  }
}

struct Step {
  int result;
  std::string current;
  std::string rest;
};

struct WalkCase {
  const char* what;
  std::string rest;
  std::string name;
  std::vector<Step> steps;
};

TEST(XmlNext, WalksTheElementsOfRest) {
  const WalkCase cases[] = {
      {"consecutive elements",
       "<r>1</r><r>2</r>",
       "r",
       {{1, "1", "<r>2</r>"}, {1, "2", ""}, {0, "2", ""}}},
      {"position in Rest", "  <r>a</r>tail", "r", {{3, "a", "tail"}, {0, "a", "tail"}}},
      {"attribute-carrying opening tag pairs with a later closing tag",
       "<r a=\"1\">x</r><r>y</r>",
       "r",
       {{15, "", "<r>y</r>"}, {1, "y", ""}}},
      {"children kept with their tags",
       "<item><id>1</id><lib>A &amp; B</lib></item>",
       "item",
       {{1, "<id>1</id><lib>A &amp; B</lib>", ""}}},
      {"empty element", "<r></r>x", "r", {{1, "", "x"}}},
      {"no opening tag", "<s>1</s>", "r", {{0, "", "<s>1</s>"}}},
      {"no closing tag", "<r>1", "r", {{0, "", "<r>1"}}},
      {"only a longer name", "<rr>1</rr>", "r", {{0, "", "<rr>1</rr>"}}},
  };
  for (const auto& c : cases) {
    TXml doc;
    doc.Rest = c.rest;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const auto& step = c.steps[i];
      EXPECT_EQ(XmlNext(doc, c.name), step.result) << c.what << ", call " << i + 1;
      EXPECT_EQ(doc.Current, step.current) << c.what << ", call " << i + 1;
      EXPECT_EQ(doc.Rest, step.rest) << c.what << ", call " << i + 1;
    }
  }
}

TEST(XmlNext, ReturnsZeroAfterFindFoundNoClosingTag) {
  TXml doc;
  doc.Source = "<tVO><r>1</r>";
  XmlFind(doc, "tVO");
  EXPECT_EQ(XmlNext(doc, "r"), 0);
  EXPECT_TRUE(doc.Current.empty());
}

struct ValueCase {
  const char* what;
  std::string current;
  std::string name;
  std::string expected; // starting from "kept"
};

TEST(XmlValue, DeliversTheExactContentOrLeavesValue) {
  const ValueCase cases[] = {
      {"plain", "<idVO>5</idVO><NVO>12</NVO>", "NVO", "12"},
      {"missing", "<idVO>5</idVO>", "NVO", "kept"},
      {"self-closing", "<NVO/>", "NVO", "kept"},
      {"attributes", "<NVO a=\"1\">5</NVO>", "NVO", "kept"},
      {"empty element", "<NVO></NVO>", "NVO", ""},
      {"closing tag first", "</NVO><NVO>5</NVO>", "NVO", ""},
      {"nested first", "<x><NVO>7</NVO></x><NVO>8</NVO>", "NVO", "7"},
      {"no trimming", "<a> b </a>", "a", " b "},
      {"the three escapes turned back", "<a>&lt;/tVO&gt; &amp; b</a>", "a", "</tVO> & b"},
      {"decoded once", "<a>&amp;lt;&amp;amp;</a>", "a", "&lt;&amp;"},
      {"other entities and bare ampersands kept", "<a>&quot;&#60;&am &&amp</a>", "a",
       "&quot;&#60;&am &&amp"},
      {"escape at the end", "<a>x&gt;</a>", "a", "x>"},
      {"children", "<a><b>1</b></a>", "a", "<b>1</b>"},
      {"Windows-1252 bytes", "<a>\xE9t\xE9</a>", "a", "\xE9t\xE9"},
      {"case-sensitive", "<nvo>1</nvo>", "NVO", "kept"},
  };
  for (const auto& c : cases) {
    TXml doc;
    doc.Current = c.current;
    std::string value = "kept";
    XmlValue(doc, c.name, value);
    EXPECT_EQ(value, c.expected) << c.what;
  }
}

// Tags are searched many bytes at a time: near misses and the real tag must be told apart at
// every offset, the last bytes of the text included.
TEST(XmlValue, FindsTheTagAtEveryOffset) {
  const std::string nearMisses = "<NV>a</NV><NVOx>b</NVOx><Nvo>c</Nvo></NV><N";
  for (std::size_t padding = 0; padding < 40; ++padding) {
    for (const std::string& before : {std::string(padding, 'x'), nearMisses.substr(0, padding)}) {
      TXml doc;
      doc.Current = before + "<NVO>12</NVO>";
      std::string value = "kept";
      XmlValue(doc, "NVO", value);
      EXPECT_EQ(value, "12") << doc.Current;
      doc.Current = before + "<NVO>12</NVO" + std::string(padding, '>');
      value = "kept";
      XmlValue(doc, "NVO", value);
      EXPECT_EQ(value, padding == 0 ? "kept" : "12") << doc.Current;
    }
  }
}

// The reader's rules spelled out with plain searches, to check it against where tags fall
// anywhere in or across the blocks it searches at once.
struct PlainSearch {
  std::string text, name;

  std::size_t Opening() const { return text.find("<" + name + ">"); }
  std::size_t Closing() const { return text.find("</" + name + ">"); }
  std::string Value() const { // XmlValue from "kept"
    const auto p = Opening(), q = Closing();
    if (p == std::string::npos || q == std::string::npos) return "kept";
    const auto start = p + name.size() + 2;
    return q <= start ? "" : text.substr(start, q - start);
  }
  std::string Contained() const { // Current after XmlFind
    const auto p = text.find("<" + name);
    if (p == std::string::npos) return "";
    const auto first = text.find('<', p + 1);
    if (first == std::string::npos) return "";
    const auto q = text.find("</" + name + ">", first);
    return q == std::string::npos ? "" : text.substr(first, q - first);
  }
};

TEST(TagReader, AgreesWithPlainSearchesWhereverTheTagsFall) {
  // A name may end in a Windows-1252 letter, a byte above 0x7F.
  for (const std::string name : {"r", "NVO", "LibelleEquipementLong", "Libell\xE9"}) {
    // Tags that share the reader's filter bytes ("<" and the name's last byte) but are not it:
    // other names of the same length and end, an attribute, longer names.
    std::string lookAlikes;
    while (lookAlikes.size() < 80)
      for (std::size_t changed = 0; changed + 1 < name.size() || changed == 0; ++changed) {
        std::string other = name;
        if (name.size() > 1) other[changed] = 'x';
        lookAlikes +=
            "<" + other + ">a</" + other + "><" + name + " k><" + name + "x>b<x" + name + ">";
      }
    const std::string element = "<" + name + ">12</" + name + ">";
    const std::string closing = "</" + name + ">";
    for (std::size_t offset = 0; offset < 80; ++offset) {
      const std::string before = lookAlikes.substr(0, offset);
      const std::string padding(offset, ' ');
      for (const std::string& text :
           {before + element, padding + element + "tail", before + closing + element,
            element.substr(0, element.size() - 1) + before + ">", before + "<" + name + ">12",
            before + closing, before + "<" + name + ">" + padding + closing + lookAlikes}) {
        const PlainSearch plain{text, name};
        TXml doc;
        doc.Current = text;
        std::string value = "kept";
        XmlValue(doc, name, value);
        EXPECT_EQ(value, plain.Value()) << name << " in " << text;

        doc.Rest = text;
        const int found = XmlNext(doc, name);
        const bool taken =
            plain.Opening() != std::string::npos && plain.Closing() != std::string::npos;
        EXPECT_EQ(found, taken ? static_cast<int>(plain.Opening()) + 1 : 0)
            << name << " in " << text;
        if (taken) {
          EXPECT_EQ(doc.Rest, text.substr(plain.Closing() + name.size() + 3))
              << name << " in " << text;
        }

        doc.Source = text;
        XmlFind(doc, name);
        EXPECT_EQ(doc.Current, plain.Contained()) << name << " in " << text;
      }
    }
  }
}

TEST(TXml, ReadsAContainerAndWalksItsItems) {
  TXml doc;
  doc.Source = std::string("<?xml version=\"1.0\"?>\r\n<Equip><Count>2</Count>"
                           "<row><Code>A</Code><Lib>Jantes</Lib></row>"
                           "<row><Code>B</Code><Lib>Toit ouvrant</Lib></row></Equip>\r\n");
  XmlFind(doc, "Equip");
  std::string count;
  XmlValue(doc, "Count", count);
  EXPECT_EQ(count, "2");
  std::vector<std::string> libs;
  while (XmlNext(doc, "row") > 0) {
    std::string lib;
    XmlValue(doc, "Lib", lib);
    libs.push_back(lib);
  }
  EXPECT_EQ(libs, (std::vector<std::string>{"Jantes", "Toit ouvrant"}));
}

TEST(TXml, CopiesAreIndependent) {
  TXml equipDoc;
  equipDoc.Source = "<L><r>1</r><r>2</r></L>";
  XmlFind(equipDoc, "L");
  TXml cursor = equipDoc;
  ASSERT_GT(XmlNext(cursor, "r"), 0);
  EXPECT_EQ(cursor.Current, "1");
  EXPECT_EQ(equipDoc.Rest, "<r>1</r><r>2</r>");
  EXPECT_EQ(equipDoc.Current, "<r>1</r><r>2</r>");

  TXml other = cursor;
  other.Source = "<L><r>3</r></L>";
  XmlFind(other, "L");
  ASSERT_GT(XmlNext(other, "r"), 0);
  EXPECT_EQ(other.Current, "3");
  EXPECT_EQ(cursor.Source, "<L><r>1</r><r>2</r></L>");
  EXPECT_EQ(cursor.Rest, "<r>2</r>");
  EXPECT_EQ(cursor.Current, "1");
}

TEST(TXml, TextOutlivesTheReaderItCameFrom) {
  XmlText current;
  {
    TXml doc;
    doc.Source = std::string("<L><r>kept</r></L>");
    XmlFind(doc, "L");
    XmlNext(doc, "r");
    current = doc.Current;
  }
  EXPECT_EQ(current, "kept");
}

TEST(XmlText, MovedFromTextIsEmpty) {
  XmlText source = std::string("<a>1</a>");
  XmlText taken = std::move(source);
  EXPECT_EQ(taken, "<a>1</a>");
  EXPECT_TRUE(source.empty()); // NOLINT(bugprone-use-after-move): the state is the point
  EXPECT_EQ(source.view(), "");
}

TEST(XmlText, NarrowClampsToTheText) {
  XmlText text = "abcdef";
  text.Narrow(2, 100);
  EXPECT_EQ(text, "cdef");
  text.Narrow(1, 2);
  EXPECT_EQ(text, "de");
  text.Narrow(5);
  EXPECT_TRUE(text.empty());
}

} // namespace
} // namespace orvane
