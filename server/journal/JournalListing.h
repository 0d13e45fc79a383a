#pragma once
// The journal as the dealer reads it (orvane-server --journal): which workstation changed
// what, and when.
#include "db/Session.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace orvane::server {

struct JournalFilter {
  std::optional<std::string> Since;    // "yyyy-mm-dd": the entries from that day (UTC) on
  std::optional<std::int64_t> Vehicle; // the entries that changed a row of that idVO, or were
                                       // refused for a version conflict on it
};

// Writes the entries that pass the filter, oldest first, in UTF-8, one block per entry: a line
// with the time, the client's address (and the desktop user the editor sent), the script and
// the number of rows or the version conflict it was refused for, then the rows changed
// (table, key, vehicle), each followed by its values ("column: old -> new", NULL for none),
// and the statement, indented, and an empty line. Control
// characters of the statement are written as "\xNN", so that no statement can pass for an
// entry of its own. Throws std::runtime_error when the journal can't be read.
void PrintJournal(Session& server, const JournalFilter& filter, std::ostream& out);

} // namespace orvane::server
