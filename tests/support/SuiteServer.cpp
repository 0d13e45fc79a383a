#include "support/SuiteServer.h"

#include <exception>

namespace orvane::test {

void SuiteServer::Start() {
  try {
    server_ = std::make_unique<ReferenceServer>(ReferenceServerOptions{.Demo = true});
  } catch (const std::exception& error) {
    error_ = error.what();
  }
}

} // namespace orvane::test
