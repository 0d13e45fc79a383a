// Walks every item of a 10 MB list document with the tag reader, and scans the same text for
// each item's closing tag, 16 bytes at a time with SSE2 as the reader itself may: the least
// work any walk over the list must do.
#include "text/TagReader.h"

#include <benchmark/benchmark.h>

#include <emmintrin.h>

#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t DocumentSize = 10 * 1024 * 1024;

struct ListDocument {
  std::string text;
  std::size_t items = 0;
};

// An equipment-style list: one row per item, a few short children each.
const ListDocument& List() {
  static const ListDocument list = [] {
    ListDocument list{"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Equip>\r\n"};
    for (; list.text.size() < DocumentSize; ++list.items) {
      const std::string number = std::to_string(list.items);
      list.text += "<row><Code>EQ" + number + "</Code><Lib>Option d'\xE9quipement n\xB0 " + number +
                   "</Lib><Prix>" + number + ".50</Prix></row>\r\n";
    }
    list.text += "</Equip>\r\n";
    return list;
  }();
  return list;
}

// The argument is how many children of each item are read: the label only, or all three.
void TagReaderWalk(benchmark::State& state) {
  const char* const children[] = {"Lib", "Code", "Prix"};
  const auto childCount = static_cast<std::size_t>(state.range(0));
  orvane::TXml list;
  list.Source = List().text;
  orvane::XmlFind(list, "Equip");
  std::string value;
  for (auto _ : state) {
    orvane::TXml cursor = list;
    std::size_t items = 0;
    while (orvane::XmlNext(cursor, "row") > 0) {
      for (std::size_t child = 0; child < childCount; ++child)
        orvane::XmlValue(cursor, children[child], value);
      ++items;
    }
    if (items != List().items) state.SkipWithError("the walk missed items");
    benchmark::DoNotOptimize(value.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * List().text.size()));
}

// The first occurrence of needle (two bytes or more) in text, or nullptr: the usual SIMD search
// that compares 16 positions at once with the needle's first and last byte, and the whole
// needle only where both match.
const char* SimdFind(std::string_view text, std::string_view needle) {
  if (needle.size() > text.size()) return nullptr;
  const std::size_t last = needle.size() - 1;
  const __m128i firsts = _mm_set1_epi8(needle.front());
  const __m128i lasts = _mm_set1_epi8(needle.back());
  const char* position = text.data();
  const char* const end = text.data() + text.size() - last; // one past the last candidate
  for (; end - position >= 16; position += 16) {
    const __m128i atFirst =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(position)), firsts);
    const __m128i atLast =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(position + last)), lasts);
    for (unsigned candidates = _mm_movemask_epi8(_mm_and_si128(atFirst, atLast)); candidates != 0;
         candidates &= candidates - 1) {
      const char* candidate = position + __builtin_ctz(candidates);
      if (std::memcmp(candidate + 1, needle.data() + 1, last - 1) == 0) return candidate;
    }
  }
  for (; position < end; ++position)
    if (std::memcmp(position, needle.data(), needle.size()) == 0) return position;
  return nullptr;
}

void SimdFloor(benchmark::State& state) {
  const std::string& text = List().text;
  constexpr std::string_view closingTag = "</row>";
  for (auto _ : state) {
    std::string_view rest = text;
    std::size_t items = 0;
    while (const char* hit = SimdFind(rest, closingTag)) {
      rest.remove_prefix(hit - rest.data() + closingTag.size());
      ++items;
    }
    if (items != List().items) state.SkipWithError("the scan missed items");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(TagReaderWalk)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(SimdFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
