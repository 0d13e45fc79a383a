#pragma once
// The editor's statements on the SQLite database: translated by the SQLite back end of the
// dialect, prepared on a client connection under its authorizer, stepped within its deadline.
// The identifiers of an insert are counted on a server connection, which holds the counters.
#include "sql/ClientSession.h"
#include "sql/Connection.h"
#include "sql/NewIdentifiers.h"

namespace orvane::server {

class SqliteClientSession : public ClientSession {
public:
  // `client` is a client connection; `counters` a server connection, which only an insert
  // needs.
  explicit SqliteClientSession(Connection& client, Connection* counters = nullptr)
      : client_(client), counters_(counters) {}

  const ClientLimits& Limits() const override { return client_.Limits(); }
  std::unique_ptr<ClientStatement> Prepare(std::string_view cp1252Sql,
                                           const StatementRule& rule) override;
  void BeginWrite() override { client_.BeginWrite(); }
  void Commit() override;
  void Rollback() noexcept override;
  std::vector<ChangedRow> TakeChangedRows() override { return client_.TakeChangedRows(); }

private:
  Connection& client_;
  Connection* counters_;
  std::vector<std::pair<MarkerColumn, long long>> identifiers_; // handed out in this write
};

} // namespace orvane::server
