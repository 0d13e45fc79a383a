#include "sql/Connection.h"

#include "schema/Schema.h"

#include <stdexcept>
#include <string>

namespace orvane::server {

Connection::Connection(const DatabaseFiles& files, const ClientLimits& limits,
                       const std::atomic<bool>& stopping)
    : SqliteConnection(files.Application, limits, stopping, false) {
  AttachServerDatabase(Handle(), files.Server);
}

Connection::~Connection() {
  prepared_.clear(); // the statements before their connection
}

// Preparing is a large part of a short document's time: each text is prepared once and kept.
Session::QueryHandle Connection::Prepare(std::string_view sql) {
  auto found = prepared_.find(std::string(sql));
  if (found == prepared_.end())
    found = prepared_
                .emplace(std::string(sql),
                         Prepared{std::make_unique<SqliteStatement>(Handle(), sql, true)})
                .first;
  Prepared& prepared = found->second;
  if (prepared.HandedOut)
    throw std::logic_error("a statement is used twice at a time: " + std::string(sql));
  prepared.HandedOut = true;
  return QueryHandle(*this, *prepared.Statement);
}

void Connection::GiveBack(Query& query) noexcept {
  query.Reset();
  for (auto& [text, prepared] : prepared_)
    if (prepared.Statement.get() == &query) prepared.HandedOut = false;
}

void Connection::BeginRead() {
  Prepare("BEGIN")->Run();
}

void Connection::Commit() {
  Prepare("COMMIT")->Run();
}

void Connection::Rollback() noexcept {
  // Fails only when no transaction is open any more, which is what a rollback wants.
  try {
    Prepare("ROLLBACK")->Run();
  } catch (const std::exception&) {
  }
}

} // namespace orvane::server
