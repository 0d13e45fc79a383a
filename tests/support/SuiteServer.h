#pragma once
// One demo server for a whole test suite, started before any test points $TEMP at its own
// folder. A server that can't start keeps its error, so that every test fails with it instead
// of being skipped.
#include "support/ReferenceServer.h"

#include <memory>
#include <string>

namespace orvane::test {

class SuiteServer {
public:
  void Start();
  void Stop() { server_.reset(); }

  // None when the server could not start; Error() tells why.
  ReferenceServer* get() const { return server_.get(); }
  ReferenceServer* operator->() const { return server_.get(); }
  ReferenceServer& operator*() const { return *server_; }
  const std::string& Error() const { return error_; }

private:
  std::unique_ptr<ReferenceServer> server_;
  std::string error_;
};

} // namespace orvane::test
