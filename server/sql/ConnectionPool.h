#pragma once
// Connections for the worker threads: a request borrows one of the role it needs for its
// duration and gives it back, so there are never more connections than threads serving at
// once, and no connection is used by two threads at a time. Connections are opened on demand
// and kept.
#include "sql/Connection.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace orvane::server {

class ConnectionPool {
public:
  ConnectionPool(DatabaseFiles files, TablePredicate isClientTable, ClientLimits limits)
      : files_(std::move(files)), isClientTable_(isClientTable), limits_(limits) {}

  class Lease {
  public:
    Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    ~Lease() { pool_.GiveBack(std::move(connection_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection& operator*() const { return *connection_; }
    Connection* operator->() const { return connection_.get(); }

  private:
    ConnectionPool& pool_;
    std::unique_ptr<Connection> connection_;
  };

  // A connection for the editor's SQL, or for the server's own statements.
  Lease BorrowClient() { return Borrow(ConnectionRole::Client); }
  Lease BorrowServer() { return Borrow(ConnectionRole::Server); }

  // For the stop: every statement running now or later is interrupted, every wait for a lock
  // given up.
  void InterruptAll() { stopping_ = true; }

private:
  Lease Borrow(ConnectionRole role);
  void GiveBack(std::unique_ptr<Connection> connection);

  DatabaseFiles files_;
  TablePredicate isClientTable_;
  ClientLimits limits_;
  std::atomic<bool> stopping_ = false;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_[2]; // by role
};

} // namespace orvane::server
