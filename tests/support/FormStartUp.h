#pragma once
// The host page's assignments to the form, pointed at a reference server: the start-up that
// the integration and window tests share.
#include "form/TAxOrvane.h"
#include "support/ReferenceServer.h"

#include <string>

namespace orvane::test {

// Every host value but the record identifier: eight assignments.
void AssignHostValues(TAxOrvane& form, const ReferenceServer& server, const std::string& httpRoot);
inline void AssignHostValues(TAxOrvane& form, const ReferenceServer& server) {
  AssignHostValues(form, server, server.HttpRoot());
}

// The eight host values and record id, then the timer's tick that starts the form up.
void StartUp(TAxOrvane& form, const ReferenceServer& server, const std::string& id = "1");

} // namespace orvane::test
