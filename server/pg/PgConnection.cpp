#include "pg/PgConnection.h"

#include "pg/PgStatementText.h"

#include <algorithm>
#include <stdexcept>

namespace orvane::server {

PgConnection::PgConnection(PgConnectionPtr connection, PostgresRole role)
    : connection_(std::move(connection)), role_(role) {}

PgConnection::~PgConnection() {
  prepared_.clear(); // the statements before their connection
}

Session::QueryHandle PgConnection::Prepare(std::string_view sql) {
  auto found = prepared_.find(std::string(sql));
  if (found == prepared_.end()) {
    auto statement = std::make_unique<PgQuery>(
        connection_.get(), "s" + std::to_string(++namesGiven_), PostgresStatementText(sql));
    found = prepared_.emplace(std::string(sql), Prepared{std::move(statement)}).first;
  }
  Prepared& prepared = found->second;
  if (prepared.HandedOut)
    throw std::logic_error("a statement is used twice at a time: " + std::string(sql));
  prepared.HandedOut = true;
  return QueryHandle(*this, *prepared.Statement);
}

void PgConnection::GiveBack(Query& query) noexcept {
  query.Reset();
  for (auto& [text, prepared] : prepared_)
    if (prepared.Statement.get() == &query) prepared.HandedOut = false;
}

void PgConnection::Execute(std::string_view sql) {
  ExecuteNative(PostgresStatementText(sql));
}

void PgConnection::ExecuteNative(const std::string& sql) {
  ExecutePostgres(connection_.get(), sql);
}

// A connection learns that it was dropped only when it is next used: the BEGIN fails. Nothing
// has run then, so the BEGIN is tried once more on a new connection.
void PgConnection::Begin(const std::string& begin) {
  try {
    ExecuteNative(begin);
  } catch (const std::runtime_error&) {
    bool inUse =
        std::ranges::any_of(prepared_, [](const auto& entry) { return entry.second.HandedOut; });
    if (PQstatus(connection_.get()) == CONNECTION_OK || inUse) throw;
    prepared_.clear(); // the prepared statements went with the old connection
    PQreset(connection_.get());
    if (PQstatus(connection_.get()) != CONNECTION_OK)
      throw std::runtime_error("cannot connect to PostgreSQL again: " +
                               PgMessage(PQerrorMessage(connection_.get())));
    ConfigurePostgresSession(connection_.get(), role_);
    ExecuteNative(begin);
  }
}

void PgConnection::BeginRead() {
  Begin("BEGIN ISOLATION LEVEL REPEATABLE READ");
}

void PgConnection::BeginWrite() {
  Begin("BEGIN");
}

void PgConnection::Commit() {
  ExecuteNative("COMMIT");
}

void PgConnection::Rollback() noexcept {
  // Fails only when no transaction is open, or the connection is gone with it.
  PgResult(PQexec(connection_.get(), "ROLLBACK"));
}

} // namespace orvane::server
