#pragma once
// The messages with which a client statement fails, the same whichever database ran it.
#include "ScriptError.h"
#include "db/ClientSession.h"

#include <string_view>

namespace orvane::server {

// The statement ran past the limits' deadline and was stopped.
ScriptError DeadlinePassed(const ClientLimits& limits);
// A value, a written row or the statement's text is over the limits.
ScriptError TooBig(const ClientLimits& limits);
// A text the statement writes holds a control character other than tab, CR and LF.
ScriptError ControlCharacterStored();
// The database refused what the statement does, for `reason`.
ScriptError Refused(std::string_view reason);
// Any other failure of the database, with its message.
ScriptError SqlError(std::string_view message);

} // namespace orvane::server
