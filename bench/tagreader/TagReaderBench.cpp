// Walks every item of a 10 MB list document with the tag reader, and scans the same text
// with memmem for each item's closing tag: the least work any walk over the list must do.
#include "text/TagReader.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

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

void MemmemFloor(benchmark::State& state) {
  const std::string& text = List().text;
  static constexpr char closingTag[] = "</row>";
  for (auto _ : state) {
    const char* position = text.data();
    const char* const end = text.data() + text.size();
    std::size_t items = 0;
    while (const void* hit = memmem(position, end - position, closingTag, sizeof closingTag - 1)) {
      position = static_cast<const char*>(hit) + sizeof closingTag - 1;
      ++items;
    }
    if (items != List().items) state.SkipWithError("the scan missed items");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(TagReaderWalk)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(MemmemFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
