#pragma once
// An error that a server script reports to the editor as a "LogItem" of its reply: the
// message is the text the user sees, so it says plainly what went wrong.
#include <stdexcept>

namespace orvane::server {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

} // namespace orvane::server
