#include "pg/PgConnection.h"

#include "pg/PgStatementText.h"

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
  ForgetPrepared(); // the statements before their connection
}

std::unique_ptr<Query> PgConnection::NewQuery(std::string_view sql) {
  return std::make_unique<PgQuery>(*this, "s" + std::to_string(++namesGiven_),
                                   PostgresStatementText(sql));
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
    ForEachPrepared([&](Query& each, bool handedOut) {
      auto& other = static_cast<PgQuery&>(each);
      if (handedOut && other.WaitsToRun() && &other != &query) batch.push_back(&other);
    });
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
  ForEachPrepared([](Query& each, bool) { static_cast<PgQuery&>(each).DropPrefetched(); });
}

void PgConnection::ReconnectWhenDropped() {
  PGconn* connection = Ready();
  // A connection that the database server closed shows it only once read: look, without
  // waiting.
  PQconsumeInput(connection);
  bool inUse = false;
  ForEachPrepared([&](Query&, bool handedOut) { inUse = inUse || handedOut; });
  if (PQstatus(connection) == CONNECTION_OK || inUse) return;
  ForgetPrepared(); // the prepared statements went with the old connection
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
