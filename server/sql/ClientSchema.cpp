#include "sql/ClientSchema.h"

#include <algorithm>
#include <cctype>

namespace orvane::server {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

} // namespace

ClientSchema::ClientSchema(const std::vector<std::string>& names, std::vector<ClientTable> tables)
    : tables_(std::move(tables)) {
  for (const std::string& name : names)
    canonical_.emplace(Lower(name), name);
  for (const ClientTable& table : tables_)
    canonical_.emplace(Lower(table.Name), table.Name);
}

const std::string* ClientSchema::Canonical(std::string_view name) const {
  auto found = canonical_.find(Lower(name));
  return found == canonical_.end() ? nullptr : &found->second;
}

const ClientTable* ClientSchema::Table(std::string_view name) const {
  auto found = std::ranges::find_if(
      tables_, [&](const ClientTable& table) { return Lower(table.Name) == Lower(name); });
  return found == tables_.end() ? nullptr : &*found;
}

} // namespace orvane::server
