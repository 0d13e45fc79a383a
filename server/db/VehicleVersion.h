#pragma once
// The version of a vehicle, which the server keeps in the vehicle's row: every change of the
// row, of its cost rows or of its photo links raises it in the change's own transaction (the
// schema's triggers, on every database), and no client statement may write it. A save that
// names the version of the record it was made on (ShownVersion) is refused when the vehicle
// has another one by then: it would overwrite a change its user never saw.
#include "ScriptError.h"
#include "sql/StatementRules.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::server {

// The vehicle a save was made on, and its version as the record shown had it. A save that only
// adds to the vehicle (a photo command, which overwrites no field the user saw) names it as
// seen rather than shown: it is not refused for a newer version, and its reply gives the
// version it leaves only when the one seen was current, so that the editor never takes another
// user's change as seen.
struct ShownVersion {
  std::int64_t IdVO = 0;
  std::int64_t Version = 0;
  bool RefusesStale = true;
};

// The refusal of a save made on an older version: the message for the user, and the versions
// for the editor's reload (the reply's "VersionConflict" element).
struct VersionConflict : ScriptError {
  VersionConflict(const ShownVersion& shown, std::int64_t found);
  ShownVersion Shown;
  std::int64_t Found;
  // The last change of the vehicle as the journal has it (UTF-8; empty when it has none): its
  // time "yyyy-mm-dd hh:mm:ss" UTC, the workstation's address and the desktop login sent.
  std::string ChangedAt{}, ClientAddress{}, UserName{};
};

} // namespace orvane::server
