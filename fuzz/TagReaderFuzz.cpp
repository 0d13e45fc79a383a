// The tag reader over any reply: the walks the editor makes over its documents must end and
// stay inside the text, whatever came back from the server.
#include "text/TagReader.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

using namespace orvane;

// Walks the items of a list as the editor does, reading fields of each. XmlNext either takes
// an element, leaving less of Rest, or leaves the reader as it was: so every walk ends.
void WalkList(TXml reader, std::string_view list, std::string_view item,
              std::initializer_list<std::string_view> fields) {
  XmlFind(reader, list);
  for (;;) {
    const TXml before = reader;
    if (XmlNext(reader, item) == 0) {
      if (!(reader.Rest == before.Rest && reader.Current == before.Current)) std::abort();
      return;
    }
    if (reader.Rest.size() >= before.Rest.size()) std::abort();
    for (const std::string_view field : fields)
      ElementText(reader, field);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TXml reply;
  reply.Source = std::string(reinterpret_cast<const char*>(data), size);

  TXml record = reply;
  XmlFind(record, "tVO");
  std::string value = "unchanged";
  XmlValue(record, "idVO", value);
  ElementText(record, "NomImage");

  WalkList(reply, "axStructS", "axStruct", {"descInfo", "vInfo", "tControl"});
  WalkList(reply, "FrevoS", "Frevo", {"idFrevo", "MontantHT"});
  WalkList(reply, "GNames", "GName", {});
  WalkList(reply, "LogItems", "LogItem", {});
  WalkList(reply, "AxQuery", "AXQuery", {"idtVO"});

  // Undoing the escapes only ever shortens the text.
  if (ContentText(reply.Source).size() > size) std::abort();
  return 0;
}
