#pragma once
// The journal of the changes that the editor's statements made: for each statement that
// changed rows, when (UTC), which script ran it, its text, the client's address and the rows
// it inserted, updated or deleted (with a photo link, the files it kept in the photo folder
// too, each as a row of the table "voimages/" + its name with the link's key and vehicle).
// It lives in the server's own database (the tables
// orvane_journal and orvane_journal_rows), which client statements can't reach.
#include "db/ChangedRow.h"
#include "db/Session.h"
#include "db/VehicleVersion.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::server {

struct JournalEntry {
  std::string_view Script;        // "AxInsert" or "AxUpdate"
  std::string Statement;          // UTF-8, as the client sent it
  std::string_view ClientAddress; // as the connection's peer
  std::int64_t RowsAffected = 0;  // as the reply tells the client
  std::vector<ChangedRow> Rows;   // with the values each change wrote over
  std::string UserName{};         // the desktop login the editor sent, UTF-8, as sent
};

// Writes the refusal of a save made on an older version of a vehicle (VehicleVersion.h): an
// entry with no rows, naming the vehicle and both versions, in a transaction of its own.
void RecordConflict(Session& server, const JournalEntry& entry, const VersionConflict& conflict);

// Fills the conflict's last change from the newest entry that changed a row of its vehicle.
void FindLastChange(Session& server, VersionConflict& conflict);

// Writes the entry, stamped with the current time, in a transaction of `server` of its own.
// Called once the statement has succeeded and before its transaction commits: a refused or
// failed statement leaves no entry, and an entry that can't be written undoes the change; a
// commit that fails after it leaves an entry for a change that was not made, never a change
// without one. It must not wait for the application's write lock, which the statement holds.
// A statement that changed no row leaves no entry. Each row's values go beside it.
void RecordChange(Session& server, const JournalEntry& entry);

} // namespace orvane::server
