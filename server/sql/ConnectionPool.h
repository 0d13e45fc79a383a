#pragma once
// Connections for the worker threads: a request borrows one for its duration and gives it
// back, so there are never more connections than threads serving at once, and no connection
// is used by two threads at a time. Connections are opened on demand and kept.
#include "sql/Connection.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace orvane::server {

class ConnectionPool {
public:
  ConnectionPool(std::filesystem::path file, TablePredicate isClientTable)
      : file_(std::move(file)), isClientTable_(isClientTable) {}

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

  Lease Borrow();

private:
  void GiveBack(std::unique_ptr<Connection> connection);

  std::filesystem::path file_;
  TablePredicate isClientTable_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

} // namespace orvane::server
