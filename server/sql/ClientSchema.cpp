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

ClientSchema::ClientSchema(std::vector<ClientTable> tables) : tables_(std::move(tables)) {
  for (const ClientTable& table : tables_) {
    canonical_.emplace(Lower(table.Name), table.Name);
    for (const std::string& column : table.Columns)
      canonical_.emplace(Lower(column), column);
  }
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

const std::string* ClientSchema::Column(const ClientTable& table, std::string_view name) const {
  auto found = std::ranges::find_if(
      table.Columns, [&](const std::string& column) { return Lower(column) == Lower(name); });
  return found == table.Columns.end() ? nullptr : &*found;
}

} // namespace orvane::server
