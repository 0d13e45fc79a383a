#pragma once
// The editor's statements on PostgreSQL. The session is a libpq connection logged in as the
// client role, which may read and write the application's tables and nothing else: that role's
// rights are the wall (CreateRoles.sql), the statement checks and the translation
// (AccessDialect.h) only make a statement the editor's. Each statement runs in a transaction of its
// own, a query's read-only, whose settings the server sets just before it: the statement deadline
// (statement_timeout), the application's schema as the search path, and the output forms of dates
// and reals the replies are built from. The identifiers of an insert come from a sequence per
// marker column, drawn on a connection of the server's role (PgNewIdentifiers.h).
#include "db/ChangedRow.h"
#include "db/ClientSession.h"
#include "pg/PgConnect.h"

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvane::server {

class PgClientSession : public ClientSession {
public:
  // Logs in to `target` as its client role, on a connection that nothing but the session
  // holds. `stopping`, when given, becoming true cancels the statement that runs, as the
  // server's stop interrupts SQLite's.
  PgClientSession(const PostgresTarget& target, const ClientLimits& limits,
                  const std::atomic<bool>* stopping = nullptr);

  const ClientLimits& Limits() const override { return limits_; }
  std::unique_ptr<ClientStatement> Prepare(std::string_view cp1252Sql,
                                           const StatementRule& rule) override;
  // `server` is a PgConnection, on which the identifiers of an insert are drawn.
  void BeginWrite(Session& server) override;
  void Commit() override;
  void Rollback() noexcept override;

  std::vector<ChangedRow> TakeChangedRows() override;
  std::optional<std::int64_t> ReadInWrite(std::string_view sqliteSql,
                                          const std::vector<std::int64_t>& parameters) override;
  std::optional<std::int64_t> LockedVehicleVersion(std::int64_t idVO) override;

private:
  friend class PgClientStatement;
  void Begin(bool readOnly);
  void EndRead() noexcept;
  void Exec(const std::string& sql);
  // Keeps the rows the database noted since the last call in this write; refuses a row over
  // the limits or holding a control character.
  void KeepNotedChanges();
  // Adds to the rows kept, by the number of their note, the values noted after note `after`.
  void KeepNotedValues(const std::string& after,
                       const std::unordered_map<std::int64_t, std::size_t>& rows);

  PgConnectionPtr connection_;
  PGconn* conn_;
  ClientLimits limits_;
  const std::atomic<bool>* stopping_;
  PGconn* server_ = nullptr; // of the write that is open
  std::vector<ChangedRow> changed_;
  std::size_t changedBefore_ = 0; // rows changed before the write that is open
  std::int64_t notedUpTo_ = 0;    // the last note kept in the write that is open
  bool versionPrepared_ = false;  // the connection has the statement of LockedVehicleVersion
};

} // namespace orvane::server
