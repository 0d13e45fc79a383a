#include "db/Session.h"

#include <stdexcept>

namespace orvane::server {

Session::QueryHandle Session::Prepare(std::string_view sql) {
  auto found = prepared_.find(std::string(sql));
  if (found == prepared_.end())
    found = prepared_.emplace(std::string(sql), Prepared{NewQuery(sql)}).first;
  Prepared& prepared = found->second;
  if (prepared.HandedOut)
    throw std::logic_error("a statement is used twice at a time: " + std::string(sql));
  prepared.HandedOut = true;
  return QueryHandle(*this, *prepared.Statement);
}

void Session::GiveBack(Query& query) noexcept {
  query.Reset();
  for (auto& [text, prepared] : prepared_)
    if (prepared.Statement.get() == &query) prepared.HandedOut = false;
}

void Session::ForEachPrepared(const std::function<void(Query& query, bool handedOut)>& each) {
  for (auto& [text, prepared] : prepared_)
    each(*prepared.Statement, prepared.HandedOut);
}

} // namespace orvane::server
