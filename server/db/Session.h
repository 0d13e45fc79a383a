#pragma once
// A connection to the server's database, whatever the database (SQLite files or a PostgreSQL
// server), as the documents, the reports and the server's own statements use it. The server's
// statements are written once, in SQLite's dialect with "?N" parameters; a session of another
// database translates them. A session is used by one thread at a time (see ConnectionPool).
#include "db/Query.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orvane::server {

class Session {
public:
  virtual ~Session() = default;

  // The statement prepared once per session: a later call with the same text hands out the
  // same statement again, reset. The handle gives it back when it goes; one text can't be
  // handed out twice at a time (std::logic_error).
  class QueryHandle {
  public:
    QueryHandle(Session& session, Query& query) : session_(&session), query_(&query) {}
    ~QueryHandle() {
      if (session_) session_->GiveBack(*query_);
    }
    QueryHandle(QueryHandle&& other) noexcept : session_(other.session_), query_(other.query_) {
      other.session_ = nullptr;
    }
    QueryHandle(const QueryHandle&) = delete;
    QueryHandle& operator=(const QueryHandle&) = delete;
    QueryHandle& operator=(QueryHandle&&) = delete;
    Query& operator*() const { return *query_; }
    Query* operator->() const { return query_; }

  private:
    Session* session_;
    Query* query_;
  };
  // Preparing is a large part of a short document's time: each text is prepared once and kept.
  QueryHandle Prepare(std::string_view sql);

  // Runs statements that return no rows (several may be separated by ";"), in the same
  // dialect as Prepare.
  virtual void Execute(std::string_view sql) = 0;

  // Transactions, through ReadTransaction and WriteTransaction (Transactions.h).
  virtual void BeginRead() = 0;
  virtual void BeginWrite() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() noexcept = 0;

protected:
  // A new statement of `sql`, which the session keeps.
  virtual std::unique_ptr<Query> NewQuery(std::string_view sql) = 0;
  // Each statement kept, and whether it is handed out now.
  void ForEachPrepared(const std::function<void(Query& query, bool handedOut)>& each);
  // Drops every statement kept: before the connection goes, or when it went.
  void ForgetPrepared() { prepared_.clear(); }

private:
  struct Prepared {
    std::unique_ptr<Query> Statement;
    bool HandedOut = false;
  };
  void GiveBack(Query& query) noexcept;

  std::unordered_map<std::string, Prepared> prepared_; // by statement text
};

} // namespace orvane::server
