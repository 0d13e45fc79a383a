#include "text/TagReader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvane {
namespace {

constexpr auto npos = std::string_view::npos;

// The three tags the reader searches for.
enum class TagForm {
  Start,   // "<" + name: an opening tag, with or without attributes, or of a longer name
  Opening, // "<" + name + ">"
  Closing, // "</" + name + ">"
};

// One tag of a form and a name. Candidates for it are the positions that hold its "<" and, at
// its probe offset, its probe byte: the name's last byte (the tag's last when the name is
// empty), which with the "<" tells it from almost every other tag of a document.
template <TagForm form> struct Tag {
  static constexpr std::string_view open = form == TagForm::Closing ? "</" : "<";
  static constexpr std::string_view close = form == TagForm::Start ? "" : ">";

  explicit Tag(std::string_view name)
      : name(name), size(open.size() + name.size() + close.size()),
        probe(name.empty() ? size - 1 : open.size() + name.size() - 1),
        probeByte(name.empty() ? '>' : name.back()) {}

  // Whether a candidate is the tag: the bytes that the filter did not compare.
  bool At(const char* candidate) const {
    if (form == TagForm::Closing && candidate[1] != '/') return false;
    for (std::size_t i = 0; i + 1 < name.size(); ++i)
      if (candidate[open.size() + i] != name[i]) return false;
    return close.empty() || candidate[size - 1] == close.back();
  }

  std::string_view name;
  std::size_t size, probe;
  char probeByte;
};

#if defined(__SSE2__)
// Sixteen copies of byte. GCC builds _mm_set1_epi8 of a byte known only at run time by
// storing the byte and loading it back as a 4-byte word, which the processor cannot forward
// from the store: every search then waits for the store to complete, and a walk spent about
// two fifths of its time so. Multiplying keeps the byte in registers.
__m128i AllBytes(char byte) {
  return _mm_shuffle_epi32(
      _mm_cvtsi32_si128(static_cast<int>(static_cast<unsigned char>(byte) * 0x01010101u)), 0);
}

// Byte k all ones where at[k] == byte.
__m128i BytesEqual(const char* at, char byte) {
  return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), AllBytes(byte));
}

// Bit k set where both a and b have byte k all ones.
unsigned BothAt(__m128i a, __m128i b) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(a, b)));
}

// Bit k set when block + k is a candidate for the tag (block[probe] must lie in the text).
template <TagForm form> unsigned CandidatesAt(const char* block, const Tag<form>& tag) {
  return BothAt(BytesEqual(block, '<'), BytesEqual(block + tag.probe, tag.probeByte));
}

// The first of the candidates of block that is the tag, or nullptr.
template <TagForm form>
const char* FirstTagIn(const char* block, unsigned candidates, const Tag<form>& tag) {
  for (; candidates != 0; candidates &= candidates - 1) {
    const char* candidate = block + __builtin_ctz(candidates);
    if (tag.At(candidate)) return candidate;
  }
  return nullptr;
}
#endif

// Position of the first tag in text from position from, or npos. The candidate filter runs
// 16 positions at a time where the processor allows it, so the whole tag is compared almost
// only where it is. Inlined: a walk searches a few dozen bytes per call, and a call's set-up
// costs as much.
template <TagForm form>
[[gnu::always_inline]] inline std::size_t FindTag(std::string_view text, std::size_t from,
                                                  const Tag<form>& tag) {
  if (tag.size > text.size() || from > text.size() - tag.size) return npos;
  if (form == TagForm::Start && tag.size == 1) return text.find('<', from);
  const char* const begin = text.data();
  const char* const end = begin + (text.size() - tag.size + 1); // one past the last candidate
  const char* position = begin + from;
#if defined(__SSE2__)
  // Two blocks per step: a tag is usually some blocks away, and each step ends in a branch.
  for (; end - position >= 32; position += 32) {
    const unsigned first = CandidatesAt(position, tag), second = CandidatesAt(position + 16, tag);
    if (const char* found = FirstTagIn(position, first | second << 16, tag)) return found - begin;
  }
  if (end - position >= 16) {
    if (const char* found = FirstTagIn(position, CandidatesAt(position, tag), tag))
      return found - begin;
    position += 16;
  }
  // The last candidates, fewer than 16: one block that ends at the last candidate, with the
  // positions it shares with the blocks already searched left out.
  if (position < end && end - begin >= 16) {
    const char* const block = end - 16;
    const unsigned unsearched = 0xFFFFu << (position - block);
    const char* found = FirstTagIn(block, CandidatesAt(block, tag) & unsearched, tag);
    return found ? found - begin : npos;
  }
#endif
  for (; position < end; ++position)
    if (position[0] == '<' && position[tag.probe] == tag.probeByte && tag.At(position))
      return position - begin;
  return npos;
}

template <TagForm form>
std::size_t FindTag(std::string_view text, std::size_t from, std::string_view name) {
  return FindTag(text, from, Tag<form>(name));
}

struct ElementTags {
  std::size_t opening, closing; // positions, npos for a missing one
};

// The first "<" + name + ">" and the first "</" + name + ">" of text. Both are searched in one
// pass up to the first block that holds either, and only the other one from there: the closing
// tag counts also when it comes first, but it usually follows the opening tag closely.
[[gnu::always_inline]] inline ElementTags FindElementTags(std::string_view text,
                                                          std::string_view name) {
  const Tag<TagForm::Opening> opening(name);
  const Tag<TagForm::Closing> closing(name);
  std::size_t from = 0;
#if defined(__SSE2__)
  // The closing tag is the longer one, so its last candidate is the earlier.
  const char* const begin = text.data();
  const char* const end =
      begin + (text.size() >= closing.size ? text.size() - closing.size + 1 : 0);
  for (; end - (begin + from) >= 16; from += 16) {
    const char* const block = begin + from;
    const __m128i opens = BytesEqual(block, '<');
    const char* openingFound = FirstTagIn(
        block, BothAt(opens, BytesEqual(block + opening.probe, opening.probeByte)), opening);
    const char* closingFound = FirstTagIn(
        block, BothAt(opens, BytesEqual(block + closing.probe, closing.probeByte)), closing);
    if (openingFound || closingFound)
      return {openingFound ? openingFound - begin : FindTag(text, from + 16, opening),
              closingFound ? closingFound - begin : FindTag(text, from + 16, closing)};
  }
#endif
  return {FindTag(text, from, opening), FindTag(text, from, closing)};
}

// Appends the text of content, as ContentText reads it, to text.
void AppendContentText(std::string_view content, std::string& text) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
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
}

} // namespace

void XmlFind(TXml& doc, std::string_view name) {
  doc.Rest = XmlText();
  doc.Current = XmlText();
  doc.Mark = 0;
  const std::string_view source = doc.Source;
  const auto element = FindTag<TagForm::Start>(source, 0, name);
  if (element == npos) return;
  // The rest of the opening tag and any text before the first inner tag are skipped.
  const auto first = source.find('<', element + 1);
  if (first == npos) return;
  const auto closing = FindTag<TagForm::Closing>(source, first, name);
  if (closing == npos) return;
  doc.Rest = doc.Source;
  doc.Rest.Narrow(first, closing - first);
  doc.Current = doc.Rest;
}

int XmlNext(TXml& doc, std::string_view name) {
  const std::string_view rest = doc.Rest;
  const auto [opening, closing] = FindElementTags(rest, name);
  if (opening == npos || closing == npos) return 0;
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
  const auto [opening, closing] = FindElementTags(current, name);
  if (opening == npos || closing == npos) return;
  const auto contentStart = opening + name.size() + 2;
  if (closing <= contentStart) {
    value.clear();
    return;
  }
  const std::string_view content = current.substr(contentStart, closing - contentStart);
  // Most values hold no entity and are copied whole. Either way the text goes into value's own
  // storage, which a walk reuses from element to element; the text never grows in decoding,
  // so only the reserve can fail, and then value is still unchanged.
  if (content.find('&') == npos) {
    value.assign(content);
    return;
  }
  value.reserve(content.size());
  value.clear();
  AppendContentText(content, value);
}

std::string ContentText(std::string_view content) {
  std::string text;
  text.reserve(content.size());
  AppendContentText(content, text);
  return text;
}

std::string ElementText(const TXml& doc, std::string_view name) {
  std::string text;
  XmlValue(doc, name, text);
  return text;
}

} // namespace orvane
