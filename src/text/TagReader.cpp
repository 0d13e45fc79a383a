#include "text/TagReader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvane {
namespace {

constexpr auto npos = std::string_view::npos;

// The tag open + name + close ("<" + name, "<" + name + ">" or "</" + name + ">"), matched in
// pieces so that no string is built for it at each call.
struct Tag {
  std::string_view open, name, close;

  std::size_t size() const { return open.size() + name.size() + close.size(); }
  bool At(const char* text) const {
    const std::string_view candidate(text, size());
    return candidate.starts_with(open) && candidate.substr(open.size()).starts_with(name) &&
           candidate.ends_with(close);
  }
};

// Position of the first tag in text from position from, or npos. Every tag opens with "<";
// a position is a candidate only when it holds "<" and, just after open, the tag's next byte.
// Documents are dense with tags, so this filter runs 16 positions at a time where the
// processor allows it, and a full comparison runs almost only where the tag is.
std::size_t FindTag(std::string_view text, std::size_t from, const Tag& tag) {
  const std::size_t size = tag.size();
  if (size > text.size() || from > text.size() - size) return npos;
  const std::size_t keyAt = tag.open.size();
  if (keyAt == size) return text.find(tag.open, from);
  const char key = tag.name.empty() ? tag.close[0] : tag.name[0];
  const char* const begin = text.data();
  const char* const end = begin + (text.size() - size + 1); // one past the last candidate
  const char* position = begin + from;
#if defined(__SSE2__)
  const __m128i opens = _mm_set1_epi8('<');
  const __m128i keys = _mm_set1_epi8(key);
  for (; end - position >= 16; position += 16) {
    const auto* block = reinterpret_cast<const __m128i*>(position);
    const auto* keyBlock = reinterpret_cast<const __m128i*>(position + keyAt);
    unsigned candidates = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(block), opens),
                                        _mm_cmpeq_epi8(_mm_loadu_si128(keyBlock), keys))));
    for (; candidates != 0; candidates &= candidates - 1) {
      const char* candidate = position + __builtin_ctz(candidates);
      if (tag.At(candidate)) return candidate - begin;
    }
  }
#endif
  for (; position < end; ++position)
    if (position[0] == '<' && position[keyAt] == key && tag.At(position)) return position - begin;
  return npos;
}

} // namespace

void XmlFind(TXml& doc, std::string_view name) {
  doc.Rest = XmlText();
  doc.Current = XmlText();
  doc.Mark = 0;
  const std::string_view source = doc.Source;
  const auto element = FindTag(source, 0, {"<", name, ""});
  if (element == npos) return;
  // The rest of the opening tag and any text before the first inner tag are skipped.
  const auto first = source.find('<', element + 1);
  if (first == npos) return;
  const auto closing = FindTag(source, first, {"</", name, ">"});
  if (closing == npos) return;
  doc.Rest = doc.Source;
  doc.Rest.Narrow(first, closing - first);
  doc.Current = doc.Rest;
}

int XmlNext(TXml& doc, std::string_view name) {
  const std::string_view rest = doc.Rest;
  const auto opening = FindTag(rest, 0, {"<", name, ">"});
  if (opening == npos) return 0;
  const auto closing = FindTag(rest, 0, {"</", name, ">"});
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
  const auto opening = FindTag(current, 0, {"<", name, ">"});
  if (opening == npos) return;
  const auto closing = FindTag(current, 0, {"</", name, ">"});
  if (closing == npos) return;
  const auto contentStart = opening + name.size() + 2;
  if (closing <= contentStart) {
    value.clear();
    return;
  }
  value = ContentText(current.substr(contentStart, closing - contentStart));
}

std::string ContentText(std::string_view content) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
  std::string text;
  text.reserve(content.size());
  for (std::size_t at = 0; at < content.size();) {
    const std::size_t ampersand = content.find('&', at);
    text.append(content.substr(at, ampersand - at));
    if (ampersand == npos) break;
    at = ampersand + 1;
    char decoded = '&';
    for (const auto& [entity, character] : kEntities)
      if (content.substr(ampersand).starts_with(entity)) {
        decoded = character;
        at = ampersand + entity.size();
        break;
      }
    text += decoded;
  }
  return text;
}

std::string ElementText(const TXml& doc, std::string_view name) {
  std::string text;
  XmlValue(doc, name, text);
  return text;
}

} // namespace orvane
