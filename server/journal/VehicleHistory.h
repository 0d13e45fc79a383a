#pragma once
// The history of one vehicle as the editor shows it (the script AxHistory): the journal's
// changes of the vehicle's row, cost rows and photo links, newest first, each with its time,
// workstation, desktop user, script and the values it wrote over.
#include "db/Session.h"

#include <string>
#include <string_view>

namespace orvane::server {

// "<AxHistory><HistoryS><History>…</History>…</HistoryS></AxHistory>": per change ChangedAt
// ("yyyy-mm-dd hh:mm:ss", UTC), ClientAddress, UserName, Script and "ValueS", one "Value" per
// column changed (TableName, RowKey, ColumnName, OldValue, NewValue, Old and New NULL being
// told by OldNull and NewNull set to 1). At most `limit` changes. Only a vehicle of the user's
// concession has one, as only such records are searched: ScriptError otherwise, and for an
// identifier that is no number. Windows-1252, escaped.
std::string HistoryDocument(Session& db, std::string_view idVO, std::string_view concession,
                            int limit = 500);

} // namespace orvane::server
