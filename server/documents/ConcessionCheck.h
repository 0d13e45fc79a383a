#pragma once
#include "db/Session.h"

#include <string_view>

namespace orvane::server {

// Throws ScriptError unless the concession is known.
void RequireConcession(Session& db, std::string_view concession);

} // namespace orvane::server
