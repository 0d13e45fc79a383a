#include "sql/ConnectionPool.h"

namespace orvane::server {

ConnectionPool::Lease ConnectionPool::Borrow(ConnectionRole role) {
  {
    std::lock_guard lock(mutex_);
    auto& idle = idle_[static_cast<int>(role)];
    if (!idle.empty()) {
      std::unique_ptr<Connection> connection = std::move(idle.back());
      idle.pop_back();
      return Lease(*this, std::move(connection));
    }
  }
  return Lease(*this,
               std::make_unique<Connection>(files_, role, isClientTable_, limits_, stopping_));
}

void ConnectionPool::GiveBack(std::unique_ptr<Connection> connection) {
  std::lock_guard lock(mutex_);
  idle_[static_cast<int>(connection->Role())].push_back(std::move(connection));
}

} // namespace orvane::server
