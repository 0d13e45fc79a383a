#pragma once
// The editor's statements on one database, whichever it is: a statement of one of the three
// SQL scripts is translated from the editor's dialect, checked against its script's rule,
// prepared and run under the client limits, with the database's failures turned into
// ScriptError messages for the user. SqliteClientSession and PgClientSession implement it.
#include "db/ChangedRow.h"
#include "db/Session.h"
#include "db/Transactions.h"
#include "sql/StatementRules.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::server {

// The limits a request of the editor runs under.
struct ClientLimits {
  // A client statement still running after this is interrupted, and its locks released.
  std::chrono::milliseconds StatementDeadline{5000};
  // The longest text or blob value (and stored row) any connection reads or makes: a vehicle
  // record is a few kilobytes.
  int MaxValueBytes = 512 * 1024;
  // The longest statement text a client may send.
  int MaxStatementBytes = 1024 * 1024;
  // The largest reply of a query.
  std::size_t MaxReplyBytes = 16 * 1024 * 1024;
};

// A new identifier put in place of a marker: ":NewID" and its value.
using NewIdentifier = std::pair<std::string, std::int64_t>;

class ClientStatement {
public:
  virtual ~ClientStatement() = default;
  // The result columns, named as the statement writes them, in Windows-1252.
  virtual std::vector<std::string> ColumnNames() const = 0;
  // Steps once within the statement deadline: true while a row is available.
  virtual bool Step() = 0;
  // A column of the current row as the editor reads it (ValueText.h), in Windows-1252.
  virtual std::string EditorText(int column) const = 0;
  // The rows the statement inserted, updated or deleted, once it has run.
  virtual std::int64_t RowsChanged() const = 0;
  // The identifiers that stand for the markers of an insert, in the order of the statement.
  virtual const std::vector<NewIdentifier>& NewIdentifiers() const = 0;
};

class ClientSession {
public:
  virtual ~ClientSession() = default;
  virtual const ClientLimits& Limits() const = 0;

  // `cp1252Sql` checked against `rule` and prepared; an insert has its new identifiers drawn.
  // Inside a write when the rule writes.
  virtual std::unique_ptr<ClientStatement> Prepare(std::string_view cp1252Sql,
                                                   const StatementRule& rule) = 0;

  // A write of one statement, when the database is free for it (ScriptError otherwise); the
  // identifiers of an insert are counted on `server`, a session of the server's role.
  virtual void BeginWrite(Session& server) = 0;
  // Makes the write lasting, with the identifiers handed out in it.
  virtual void Commit() = 0;
  virtual void Rollback() noexcept = 0;

  // The rows the statements of the write that is open inserted, updated or deleted since the
  // last call, in order; those of a write rolled back are forgotten.
  virtual std::vector<ChangedRow> TakeChangedRows() = 0;

  // The version of vehicle idVO (VehicleVersion.h) inside the write that is open, its row
  // locked until the write ends, so that no other write changes it in between; nothing when
  // there is no such vehicle. Called once the write's statement is prepared.
  virtual std::optional<std::int64_t> LockedVehicleVersion(std::int64_t idVO) = 0;

  // The integer in the first column of the first row of `sqliteSql`, a read of the server's
  // own in SQLite's dialect with `parameters` as ?1, ?2..., run inside the write that is open
  // and so seeing its changes; nothing for no row or NULL. It runs on the client connection, so
  // it passes the checks of a client query (ReadInWriteRule): ScriptError otherwise.
  virtual std::optional<std::int64_t> ReadInWrite(std::string_view sqliteSql,
                                                  const std::vector<std::int64_t>& parameters) = 0;
};

// A write of one client statement, undone unless committed; the identifiers of an insert are
// counted on `server`.
class ClientWrite : public UndoneUnlessCommitted<ClientSession> {
public:
  ClientWrite(ClientSession& session, Session& server)
      : UndoneUnlessCommitted(session,
                              [&server](ClientSession& begun) { begun.BeginWrite(server); }) {}
};

} // namespace orvane::server
