#pragma once
// A PostgreSQL connection of the server as a Session: the server's own statements, written in
// SQLite's dialect, are translated (PgStatementText.h) and each text is prepared once per
// connection and kept. A connection that the database server dropped is opened again when the
// next transaction begins, if none of its statements is in use.
#include "db/Session.h"
#include "pg/PgConnect.h"
#include "pg/PgQuery.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orvane::server {

class PgConnection : public Session {
public:
  PgConnection(PgConnectionPtr connection, PostgresRole role);
  ~PgConnection() override;
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  PGconn* Handle() const { return connection_.get(); }

  QueryHandle Prepare(std::string_view sql) override;
  void Execute(std::string_view sql) override;
  // Statements in PostgreSQL's own dialect, run as they are.
  void ExecuteNative(const std::string& sql);

  // A read sees one state of the database from its first statement to its end.
  void BeginRead() override;
  void BeginWrite() override;
  void Commit() override;
  void Rollback() noexcept override;

protected:
  void GiveBack(Query& query) noexcept override;

private:
  struct Prepared {
    std::unique_ptr<PgQuery> Statement;
    bool HandedOut = false;
  };
  void Begin(const std::string& begin);

  PgConnectionPtr connection_;
  PostgresRole role_;
  std::unordered_map<std::string, Prepared> prepared_; // by the statement's SQLite text
  int namesGiven_ = 0;
};

} // namespace orvane::server
