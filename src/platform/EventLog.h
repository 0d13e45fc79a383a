#pragma once
// The event log: a plain-text trace of the current run in the Windows folder's
// TEMP\TAXOrvane.log, one "ddddd tt - message" line per entry, ended by CR LF.
#include <string_view>

namespace orvane {

// Appends one entry while the log file exists. An empty message, or any message while the
// file is missing, creates the file (and its TEMP folder) or empties it. Throws
// std::system_error when the log can't be created or written.
void WriteLog(std::string_view message);

} // namespace orvane
