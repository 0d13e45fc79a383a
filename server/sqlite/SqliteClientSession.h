#pragma once
// The editor's statements on the SQLite database: translated by the SQLite back end of the
// dialect, prepared on a client connection of the session's own under its authorizer, stepped
// within its deadline. The identifiers of an insert are counted on the server's session of the
// write. A write takes the lock once its statement has passed every check, so that a refused
// one holds no one up.
#include "db/ClientSession.h"
#include "sqlite/ClientConnection.h"
#include "sqlite/IdentifierCounters.h"

namespace orvane::server {

class SqliteClientSession : public ClientSession {
public:
  // Opens the session's client connection to the application's database of `files`;
  // `stopping`, when it becomes true, interrupts its statements.
  SqliteClientSession(const DatabaseFiles& files, const ClientLimits& limits,
                      const std::atomic<bool>& stopping);

  const ClientLimits& Limits() const override { return client_->Limits(); }
  std::unique_ptr<ClientStatement> Prepare(std::string_view cp1252Sql,
                                           const StatementRule& rule) override;
  void BeginWrite(Session& server) override;
  void Commit() override;
  void Rollback() noexcept override;
  std::vector<ChangedRow> TakeChangedRows() override { return client_->TakeChangedRows(); }
  std::optional<std::int64_t> ReadInWrite(std::string_view sqliteSql,
                                          const std::vector<std::int64_t>& parameters) override;
  std::optional<std::int64_t> LockedVehicleVersion(std::int64_t idVO) override;

private:
  // `sql`, checked against `rule`, prepared under the authorizer.
  std::unique_ptr<ClientStatement> PrepareChecked(const std::string& sql,
                                                  const StatementRule& rule);

  std::unique_ptr<ClientConnection> client_;
  Session* counters_ = nullptr; // of the write that is open
  bool writing_ = false;        // the write's transaction has begun, with the write lock
  std::vector<std::pair<MarkerColumn, long long>> identifiers_; // handed out in this write
};

} // namespace orvane::server
