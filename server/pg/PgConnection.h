#pragma once
// A PostgreSQL connection of the server as a Session: the server's own statements, written in
// SQLite's dialect, are translated (PgStatementText.h) and each text is prepared once per
// connection and kept. Round trips are what a short document costs on PostgreSQL, so they are
// saved where the meaning allows: a read transaction's BEGIN goes with its first statement, in
// one pipeline, and so does every other SELECT of the connection that is bound and waits to
// run (a document binds its statements before it reads the first); those rows are kept for
// their query, and dropped when it is bound again or the connection writes. A ROLLBACK is sent
// without waiting: its reply is read before the connection's next command. A connection that
// the database server dropped is opened again when the next transaction begins, if none of its
// statements is in use.
#include "db/Session.h"
#include "pg/PgConnect.h"
#include "pg/PgQuery.h"

#include <memory>
#include <string>
#include <string_view>

namespace orvane::server {

class PgConnection : public Session {
public:
  PgConnection(PgConnectionPtr connection, PostgresRole role);
  ~PgConnection() override;
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // The libpq connection, for statements of PostgreSQL's own, with nothing pending on it.
  PGconn* Handle() { return Ready(); }

  void Execute(std::string_view sql) override;
  // Statements in PostgreSQL's own dialect, run as they are.
  void ExecuteNative(const std::string& sql);

  // A read sees one state of the database from its first statement to its end.
  void BeginRead() override;
  void BeginWrite() override;
  void Commit() override;
  void Rollback() noexcept override;

protected:
  std::unique_ptr<Query> NewQuery(std::string_view sql) override;

private:
  friend class PgQuery;
  PGconn* Ready();
  // Runs `query`, and the queries that may go along with it; each keeps its result.
  void Run(PgQuery& query);
  void DropPrefetched();
  void ReconnectWhenDropped();

  PgConnectionPtr connection_;
  PostgresRole role_;
  int namesGiven_ = 0;
  bool beginPending_ = false; // a read transaction that has run no statement yet
  bool rollbackSent_ = false; // a ROLLBACK whose reply has not been read
};

} // namespace orvane::server
