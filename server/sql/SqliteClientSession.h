#pragma once
// The editor's statements on the SQLite database: translated by the SQLite back end of the
// dialect, prepared on a client connection under its authorizer, stepped within its deadline.
// The identifiers of an insert are counted on the server's session of the write. A write takes
// the lock once its statement has passed every check, so that a refused one holds no one up.
#include "sql/ClientSession.h"
#include "sql/Connection.h"
#include "sql/NewIdentifiers.h"

namespace orvane::server {

class SqliteClientSession : public ClientSession {
public:
  // `client` is a client connection.
  explicit SqliteClientSession(std::unique_ptr<Connection> client) : client_(std::move(client)) {}

  const ClientLimits& Limits() const override { return client_->Limits(); }
  std::unique_ptr<ClientStatement> Prepare(std::string_view cp1252Sql,
                                           const StatementRule& rule) override;
  void BeginWrite(Session& server) override;
  void Commit() override;
  void Rollback() noexcept override;
  std::vector<ChangedRow> TakeChangedRows() override { return client_->TakeChangedRows(); }
  std::optional<std::int64_t> ReadInWrite(std::string_view sqliteSql,
                                          const std::vector<std::int64_t>& parameters) override;

private:
  std::unique_ptr<Connection> client_;
  Session* counters_ = nullptr;                                 // of the write that is open
  bool writing_ = false; // the write's transaction has begun, with the write lock
  std::vector<std::pair<MarkerColumn, long long>> identifiers_; // handed out in this write
};

} // namespace orvane::server
