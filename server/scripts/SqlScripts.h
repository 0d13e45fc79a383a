#pragma once
// The three scripts that run the editor's SQL text: AxQuery (one SELECT), AxInsert (one
// INSERT, with new identifiers for ":NewID" and ":NewIDbis") and AxUpdate (one UPDATE or
// DELETE). The text arrives as Windows-1252 bytes in the Access dialect; each function returns
// the body of its reply document (Windows-1252, no XML declaration) and throws ScriptError with
// a message for the user when the statement is refused or fails, in which case nothing has
// changed. `session` runs the statements on the database; its limits bound the time of the
// statement, the size of its values and, for AxQuery, of the reply. AxInsert and AxUpdate
// take a server session, `server`, where new identifiers are counted and what they changed is
// recorded in the journal (ChangeJournal.h) with `clientAddress`, before they commit.
#include "db/ClientSession.h"
#include "db/Session.h"
#include "db/VehicleVersion.h"
#include "journal/ChangeJournal.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::server {

// "<AxQuery>" holding one element "AXQuery" per result row, in order, each column a child
// element named as the SELECT names it. The editor positions its reader on the first "AXQuery"
// and reads the columns of that row.
std::string RunAxQuery(ClientSession& session, std::string_view sql);

// "<AxInsert><OutParams><NewID>…</NewID>[<NewIDbis>…</NewIDbis>]</OutParams></AxInsert>".
// `beforeCommit`, when given, runs after the row is inserted and before the transaction
// commits, with the journal's entry of the insert, to which it may add rows; an exception from
// it undoes the insert.
using BeforeCommit = std::function<void(ClientSession&, JournalEntry&)>;

// Who sends a write, and on what: the desktop login the editor sent (for the journal only,
// never for rights) and, when the save was made on a record shown, its vehicle and version.
// Such a save is refused (VersionConflict, journalled) when the vehicle has another version,
// and so is one that changes rows of another vehicle; the reply of one that is stored ends
// with "<VersionVO>n</VersionVO>", the vehicle's version after it.
struct WriteContext {
  std::string_view UserName{};
  std::optional<ShownVersion> Shown{};
};

std::string RunAxInsert(ClientSession& session, Session& server, std::string_view sql,
                        std::string_view clientAddress, const BeforeCommit& beforeCommit = {},
                        const WriteContext& context = {});

// "<AxUpdate><RowsAffected>n</RowsAffected></AxUpdate>". An UPDATE that finds no row is an
// error: the editor would otherwise take its changes as stored.
std::string RunAxUpdate(ClientSession& session, Session& server, std::string_view sql,
                        std::string_view clientAddress, const WriteContext& context = {});

// The element that follows the error items of a conflict's reply, for the editor's reload:
// "<VersionConflict>" with idVO, VersionShown, VersionFound and the last change's ChangedAt
// (UTC), ClientAddress and UserName.
std::string VersionConflictElement(const VersionConflict& conflict);

} // namespace orvane::server
