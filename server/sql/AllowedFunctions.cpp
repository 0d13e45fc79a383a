#include "sql/AllowedFunctions.h"

#include <algorithm>
#include <iterator>

namespace orvane::server {
namespace {

constexpr std::string_view kAllowedFunctions[] = {
    "abs",          "avg",   "coalesce", "count",    "date",   "datetime",  "glob",
    "group_concat", "hex",   "ifnull",   "iif",      "instr",  "julianday", "length",
    "like",         "lower", "ltrim",    "max",      "min",    "nullif",    "replace",
    "round",        "rtrim", "sign",     "strftime", "substr", "substring", "sum",
    "time",         "total", "trim",     "typeof",   "upper"};

} // namespace

bool IsAllowedFunction(std::string_view lowerName, FunctionDatabase database) {
  if (database == FunctionDatabase::Postgres && lowerName == "replace") return false;
  return std::ranges::find(kAllowedFunctions, lowerName) != std::end(kAllowedFunctions);
}

} // namespace orvane::server
