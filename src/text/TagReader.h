#pragma once
// The tag reader of the server's documents: elements are found by plain, case-sensitive text
// search of their tags, first occurrence wins; there is no attribute, entity, namespace or
// nesting handling, and every reader of a document relies on exactly these rules. Values are
// read through ContentText, which undoes the server's escaping of "&", "<" and ">".
#include "text/XmlText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// One reader over one document, a plain value: copies are independent.
struct TXml {
  XmlText Source;  // the whole document, set by the caller
  XmlText Rest;    // the part of the current container not walked yet
  XmlText Current; // the text of the current element
  std::int32_t Mark = 0;
};

// Positions the reader on the first element whose opening tag begins with "<" + name:
// Rest and Current become the text from the first tag inside it up to its first closing tag
// "</" + name + ">". Both stay empty when no such element (or no closing tag) exists.
void XmlFind(TXml& doc, std::string_view name);

// Takes the next element name from Rest: Current becomes its content and Rest the text after
// its closing tag. Returns the 1-based position of the opening tag in Rest, or 0 (leaving the
// reader as it was) when Rest holds no plain opening tag or no closing tag of name.
int XmlNext(TXml& doc, std::string_view name);

// The text of an element's content: the server writes "&", "<" and ">" in names and values as
// "&amp;", "&lt;" and "&gt;"; exactly those three are turned back, every other byte (another
// entity included) stays as it is.
std::string ContentText(std::string_view content);

// Sets value to the content of the first element name at any depth inside Current, as
// ContentText reads it; leaves it unchanged when there is none.
void XmlValue(const TXml& doc, std::string_view name, std::string& value);
// XmlValue into an empty text: the content of the first element name inside Current, or empty
// text when there is none.
std::string ElementText(const TXml& doc, std::string_view name);

} // namespace orvane
