#pragma once
// Transactions of a session that end by themselves: rolled back unless committed.
#include "db/Session.h"

namespace orvane::server {

// A transaction of `SessionType` (a Session or a ClientSession) that is rolled back unless
// committed; the classes below differ in how they begin it.
template <typename SessionType> class UndoneUnlessCommitted {
public:
  ~UndoneUnlessCommitted() {
    if (open_) session_.Rollback();
  }
  UndoneUnlessCommitted(const UndoneUnlessCommitted&) = delete;
  UndoneUnlessCommitted& operator=(const UndoneUnlessCommitted&) = delete;
  void Commit() {
    session_.Commit();
    open_ = false;
  }

protected:
  // `begin` opens the transaction; when it throws, there is nothing to roll back.
  template <typename Begin>
  UndoneUnlessCommitted(SessionType& session, Begin begin) : session_(session) {
    begin(session_);
    open_ = true;
  }

private:
  SessionType& session_;
  bool open_ = false;
};

// A write transaction: on SQLite the write lock is taken at once, so that identifiers read and
// the statement that uses them belong to one transaction.
class WriteTransaction : public UndoneUnlessCommitted<Session> {
public:
  explicit WriteTransaction(Session& session)
      : UndoneUnlessCommitted(session, [](Session& begun) { begun.BeginWrite(); }) {}
};

// A write of the server's own beside a client's write that holds the application's lock (the
// identifier counters, the journal): begun without a lock, so that on SQLite its first write
// takes the server database's lock only.
class ServerWriteTransaction : public UndoneUnlessCommitted<Session> {
public:
  explicit ServerWriteTransaction(Session& session)
      : UndoneUnlessCommitted(session, [](Session& begun) { begun.BeginRead(); }) {}
};

// A read transaction: the statements of one document see one state of the database.
class ReadTransaction {
public:
  explicit ReadTransaction(Session& session) : session_(session) { session_.BeginRead(); }
  // Nothing was written: ending it can only fail when it is already over.
  ~ReadTransaction() { session_.Rollback(); }
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
  Session& session_;
};

} // namespace orvane::server
