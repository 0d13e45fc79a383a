#include "text/TagReader.h"

namespace orvane {
namespace {

constexpr auto npos = std::string_view::npos;

std::string OpeningTag(std::string_view name) {
  return "<" + std::string(name) + ">";
}
std::string ClosingTag(std::string_view name) {
  return "</" + std::string(name) + ">";
}

} // namespace

void XmlFind(TXml& doc, std::string_view name) {
  doc.Rest = XmlText();
  doc.Current = XmlText();
  doc.Mark = 0;
  const std::string_view source = doc.Source;
  const auto element = source.find("<" + std::string(name));
  if (element == npos) return;
  // The rest of the opening tag and any text before the first inner tag are skipped.
  const auto first = source.find('<', element + 1);
  if (first == npos) return;
  const auto closing = source.find(ClosingTag(name), first);
  if (closing == npos) return;
  doc.Rest = doc.Source;
  doc.Rest.Narrow(first, closing - first);
  doc.Current = doc.Rest;
}

int XmlNext(TXml& doc, std::string_view name) {
  const std::string_view rest = doc.Rest;
  const auto opening = rest.find(OpeningTag(name));
  if (opening == npos) return 0;
  const auto closing = rest.find(ClosingTag(name));
  if (closing == npos) return 0;
  // The closing tag may come before the opening tag (after an opening tag with attributes):
  // the content is then empty, and the walk still resumes after that closing tag.
  const auto contentStart = opening + name.size() + 2;
  const auto contentEnd = closing > contentStart ? closing : contentStart;
  // Assigning from Rest shares its buffer, so Current only moves its range.
  doc.Current = doc.Rest;
  doc.Current.Narrow(contentStart, contentEnd - contentStart);
  doc.Rest.Narrow(closing + name.size() + 3);
  return static_cast<int>(opening + 1);
}

void XmlValue(const TXml& doc, std::string_view name, std::string& value) {
  const std::string_view current = doc.Current;
  const auto opening = current.find(OpeningTag(name));
  if (opening == npos) return;
  const auto closing = current.find(ClosingTag(name));
  if (closing == npos) return;
  const auto contentStart = opening + name.size() + 2;
  if (closing <= contentStart) {
    value.clear();
    return;
  }
  value.assign(current.substr(contentStart, closing - contentStart));
}

} // namespace orvane
