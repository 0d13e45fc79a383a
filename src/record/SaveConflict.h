#pragma once
// Two users on one vehicle. Every save of the record shown carries the version of the vehicle
// it was made on; the server refuses one made on an older version (another user's change came
// in between) with the "VersionConflict" element beside its error item. The editor then reloads
// the vehicle, puts the user's own edits back on the pages as pending (each field keeps what the
// user typed) and says what the other change was, so that nothing is overwritten unseen and
// nothing typed is lost; the next save is made on the new version.
#include "record/RecordStructure.h"
#include "text/TagReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class RecordSession;

// The field as the user knows it: its label without the colon, else its column.
std::string FieldTitle(const TsDesc& desc);

// "&idVO=…&VersionVO=…" for a save of the stored vehicle idVO (digits), empty when the record
// shown has no version (a new record, a server that keeps none). A save that only adds to the
// vehicle (a photo command) names the version as seen ("VersionVOSeen"): the server does not
// refuse it for a newer version, and answers the version it leaves only when the one seen was
// current.
std::string VersionParameters(const RecordSession& record, std::string_view idVO,
                              std::string_view parameter = "VersionVO");
// The reply document in replyFile; empty when no request wrote it (no reply came).
TXml ReplyOf(const std::string& replyFile);
// Takes the vehicle's version that the reply of a stored save answers, when it answers one.
void TakeSavedVersion(RecordSession& record, const TXml& reply);

// A time of the journal ("yyyy-mm-dd hh:mm:ss", UTC) in the desktop's time, written with the
// strftime pattern; empty when it is no such time.
std::string JournalLocalTime(const std::string& changedAt, const char* pattern);

// The other change, as the refusal's reply tells it.
struct OtherChange {
  std::string ChangedAt;     // "yyyy-mm-dd hh:mm:ss", UTC; empty when unknown
  std::string ClientAddress; // the workstation's
  std::string UserName;      // the desktop login it sent; empty when none
};
// The conflict that the refused reply in replyFile tells, or nothing for another refusal.
std::optional<OtherChange> VersionConflictOf(const std::string& replyFile);

// The user's edits of the record shown and what it showed, taken before the reload that a
// conflict causes and put back after it.
class PendingEdits {
public:
  explicit PendingEdits(const RecordSession& record);
  // Puts each edit back on the reloaded record through its control, as the user's own typing
  // would (the handlers run: the margins follow the new stored values), and returns the
  // message for the user: when and where the other change was made, the fields it changed
  // (old -> new, naming the value a field the user changed too keeps), the cost rows it added,
  // changed or deleted.
  std::string PutBack(RecordSession& record, const OtherChange& other);

private:
  struct Field {
    int Page = 0;
    std::string FieldName;
    std::string Loaded; // the stored value the page showed
    std::string Typed;  // what the user made of it
    bool Edited = false;
  };
  std::vector<Field> Fields;
  std::string CostsBefore; // the record document's cost rows, as loaded
};

} // namespace orvane
