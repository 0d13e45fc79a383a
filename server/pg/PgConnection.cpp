#include "pg/PgConnection.h"

#include "pg/PgStatementText.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace orvane::server {
namespace {

constexpr const char* kBeginRead = "BEGIN ISOLATION LEVEL REPEATABLE READ";

} // namespace

PgConnection::PgConnection(PgConnectionPtr connection, PostgresRole role)
    : connection_(std::move(connection)), role_(role) {}

PgConnection::~PgConnection() {
  prepared_.clear(); // the statements before their connection
}

Session::QueryHandle PgConnection::Prepare(std::string_view sql) {
  auto found = prepared_.find(std::string(sql));
  if (found == prepared_.end()) {
    auto statement = std::make_unique<PgQuery>(*this, "s" + std::to_string(++namesGiven_),
                                               PostgresStatementText(sql));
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
  PGconn* connection = Ready();
  DropPrefetched(); // read before what this may write
  if (beginPending_) {
    beginPending_ = false;
    ExecutePostgres(connection, std::string(kBeginRead) + "; " + sql);
  } else {
    ExecutePostgres(connection, sql);
  }
}

PGconn* PgConnection::Ready() {
  if (rollbackSent_) {
    rollbackSent_ = false;
    // Its failure can only be that no transaction was open, or that the connection is gone,
    // which the next command finds.
    while (PGresult* result = PQgetResult(connection_.get()))
      PQclear(result);
  }
  return connection_.get();
}

void PgConnection::Run(PgQuery& query) {
  PGconn* connection = Ready();
  std::vector<PgQuery*> batch = {&query};
  if (query.isSelect_) {
    for (auto& [text, prepared] : prepared_)
      if (prepared.HandedOut && prepared.Statement->WaitsToRun() &&
          prepared.Statement.get() != &query)
        batch.push_back(prepared.Statement.get());
  } else {
    DropPrefetched(); // read before this write
  }
  if (!beginPending_ && batch.size() == 1) {
    std::vector<const char*> values = query.ParameterValues();
    query.rows_.reset(PQexecPrepared(connection, query.name_.c_str(),
                                     static_cast<int>(values.size()), values.data(), nullptr,
                                     nullptr, 0));
    return;
  }
  const bool begins = std::exchange(beginPending_, false);
  bool sent = PQenterPipelineMode(connection) == 1;
  if (sent && begins)
    sent = PQsendQueryParams(connection, kBeginRead, 0, nullptr, nullptr, nullptr, nullptr, 0);
  for (PgQuery* each : batch) {
    std::vector<const char*> values = each->ParameterValues();
    sent = sent &&
           PQsendQueryPrepared(connection, each->name_.c_str(), static_cast<int>(values.size()),
                               values.data(), nullptr, nullptr, 0);
  }
  sent = sent && PQpipelineSync(connection);
  // One result per command, each followed by a null one, then the end of the pipeline.
  std::vector<PgResult> results;
  while (sent) {
    PgResult result(PQgetResult(connection));
    if (!result) {
      if (PQstatus(connection) != CONNECTION_OK) break;
      continue;
    }
    if (PQresultStatus(result.get()) == PGRES_PIPELINE_SYNC) break;
    results.push_back(std::move(result));
  }
  PQexitPipelineMode(connection);
  if (results.size() != batch.size() + begins)
    throw std::runtime_error("PostgreSQL: " + PgMessage(PQerrorMessage(connection)));
  if (begins) RequireSuccess(connection, results.front().get());
  for (std::size_t i = 0; i < batch.size(); ++i) {
    batch[i]->rows_ = std::move(results[i + begins]);
    batch[i]->prefetched_ = batch[i] != &query;
  }
}

void PgConnection::DropPrefetched() {
  for (auto& [text, prepared] : prepared_)
    prepared.Statement->DropPrefetched();
}

void PgConnection::ReconnectWhenDropped() {
  PGconn* connection = Ready();
  // A connection that the database server closed shows it only once read: look, without
  // waiting.
  PQconsumeInput(connection);
  if (PQstatus(connection) == CONNECTION_OK ||
      std::ranges::any_of(prepared_, [](const auto& entry) { return entry.second.HandedOut; }))
    return;
  prepared_.clear(); // the prepared statements went with the old connection
  PQreset(connection);
  if (PQstatus(connection) != CONNECTION_OK)
    throw std::runtime_error("cannot connect to PostgreSQL again: " +
                             PgMessage(PQerrorMessage(connection)));
  ConfigurePostgresSession(connection, role_);
}

void PgConnection::BeginRead() {
  ReconnectWhenDropped();
  beginPending_ = true;
}

void PgConnection::BeginWrite() {
  ReconnectWhenDropped();
  ExecuteNative("BEGIN");
}

void PgConnection::Commit() {
  if (beginPending_) {
    beginPending_ = false; // nothing ran: there is no transaction to end
    return;
  }
  ExecuteNative("COMMIT");
}

void PgConnection::Rollback() noexcept {
  if (beginPending_) {
    beginPending_ = false;
    return;
  }
  Ready();
  rollbackSent_ = PQsendQuery(connection_.get(), "ROLLBACK") == 1;
}

} // namespace orvane::server
