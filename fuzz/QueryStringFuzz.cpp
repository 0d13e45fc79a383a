// The query string of any request target: every value is the decoding of its raw text, which
// never grows.
#include "http/QueryString.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::server;
  const std::string_view target(reinterpret_cast<const char*>(data), size);
  for (const auto& [name, value] : ParseQueryString(target))
    if (name.size() + value.size() > size) std::abort();
  if (PercentDecode(target).size() > size) std::abort();
  return 0;
}
