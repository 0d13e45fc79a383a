#pragma once
// Database sessions for the worker threads, in two roles: client sessions run the editor's SQL,
// server sessions the server's own statements. A request borrows one of the role it needs for
// its duration and gives it back, so there are never more sessions than threads serving at
// once, and no session is used by two threads at a time. Sessions are opened on demand, by the
// factory of their role (the database's own kind of session), and kept.
#include "db/ClientSession.h"
#include "db/Session.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace orvane::server {

struct SessionFactories {
  // `stopping` becomes true at the stop: a session that can interrupt its statements does.
  std::function<std::unique_ptr<ClientSession>(const std::atomic<bool>& stopping)> Client;
  std::function<std::unique_ptr<Session>(const std::atomic<bool>& stopping)> Server;
};

class ConnectionPool {
  template <typename SessionType> struct Idle {
    std::function<std::unique_ptr<SessionType>(const std::atomic<bool>&)> Open;
    std::mutex Mutex{};
    std::vector<std::unique_ptr<SessionType>> Sessions{};
  };

public:
  explicit ConnectionPool(SessionFactories factories)
      : clients_{std::move(factories.Client)}, servers_{std::move(factories.Server)} {}

  template <typename SessionType> class Lease {
  public:
    Lease(Idle<SessionType>& idle, const std::atomic<bool>& stopping) : idle_(idle) {
      {
        std::lock_guard lock(idle_.Mutex);
        if (!idle_.Sessions.empty()) {
          session_ = std::move(idle_.Sessions.back());
          idle_.Sessions.pop_back();
          return;
        }
      }
      session_ = idle_.Open(stopping);
    }
    ~Lease() {
      std::lock_guard lock(idle_.Mutex);
      idle_.Sessions.push_back(std::move(session_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    SessionType& operator*() const { return *session_; }
    SessionType* operator->() const { return session_.get(); }

  private:
    Idle<SessionType>& idle_;
    std::unique_ptr<SessionType> session_;
  };

  Lease<ClientSession> BorrowClient() { return Lease<ClientSession>(clients_, stopping_); }
  Lease<Session> BorrowServer() { return Lease<Session>(servers_, stopping_); }

  // For the stop: every statement running now or later is interrupted, every wait for a lock
  // given up.
  void InterruptAll() { stopping_ = true; }

private:
  std::atomic<bool> stopping_ = false;
  Idle<ClientSession> clients_;
  Idle<Session> servers_;
};

} // namespace orvane::server
