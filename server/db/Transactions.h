#pragma once
// Transactions of a session that end by themselves: rolled back unless committed.
#include "db/Session.h"

namespace orvane::server {

// A write transaction: on SQLite the write lock is taken at once, so that identifiers read and
// the statement that uses them belong to one transaction.
class WriteTransaction {
public:
  explicit WriteTransaction(Session& session) : session_(session) { session_.BeginWrite(); }
  ~WriteTransaction() {
    if (open_) session_.Rollback();
  }
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  void Commit() {
    session_.Commit();
    open_ = false;
  }

private:
  Session& session_;
  bool open_ = true;
};

// A write of the server's own beside a client's write that holds the application's lock (the
// identifier counters, the journal): begun without a lock, so that on SQLite its first write
// takes the server database's lock only. Rolled back unless committed.
class ServerWriteTransaction {
public:
  explicit ServerWriteTransaction(Session& session) : session_(session) { session_.BeginRead(); }
  ~ServerWriteTransaction() {
    if (open_) session_.Rollback();
  }
  ServerWriteTransaction(const ServerWriteTransaction&) = delete;
  ServerWriteTransaction& operator=(const ServerWriteTransaction&) = delete;
  void Commit() {
    session_.Commit();
    open_ = false;
  }

private:
  Session& session_;
  bool open_ = true;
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
