#pragma once
// Saving: the pending statement of each page, sending it, the page change that waits for it,
// and the creation of a new record.
#include "record/RecordStructure.h"

#include <array>
#include <functional>
#include <string>

namespace orvane {

class ChangeTracking;
class RecordSession;
class RecordWindow;
class TControl;
class TLabel;
class TPageControl;
class TTabSheet;
struct OtherChange;

class RecordSave {
public:
  RecordSave(RecordSession& record, ChangeTracking& changes, RecordWindow& window)
      : Record(record), Changes(changes), Window(window) {}

  // The controls the save works on, given once the window has them: the pages, the label that
  // tells why a save is refused, and the one that shows the pending statement.
  void ShowOn(TPageControl& tabs, TLabel& status, TLabel& statement);

  // Rebuilds the pending statement of page Page, then the Save button's state; true when
  // something is pending on the page (a statement, or a change that can't be sent).
  bool TestPageUpdate(int Page);
  // Whether page Page has a pending statement or a change that can't be sent.
  bool HasPending(int Page) const;
  // What came of a save.
  struct SaveResult {
    bool Stored = true;   // what was pending is stored, or nothing was pending
    bool Reloaded = true; // the pages show what is stored (false: the download of a record
                          // just inserted failed; the pages keep what was typed)
    std::string Reason;   // why it is not stored or not reloaded, as shown to the user
    explicit operator bool() const { return Stored; }
  };
  // The work kept outside the pages, which the form hands over. SaveOtherPendingFirst saves it
  // (the pending cost line) and answers whether nothing of it is left pending; a false stops
  // the save. PageInFrontChanged gets the sheet the user just brought in front.
  std::function<bool()> SaveOtherPendingFirst;
  std::function<void(const TTabSheet& sheet)> PageInFrontChanged;

  // Sends the other pending work first, then the pending statement of the page in front.
  SaveResult SaveChanges();
  // Saves what is pending before the user leaves the page or the record (another page, a
  // search, a print, New, closing); nothing is sent when nothing is pending.
  SaveResult SavePendingBeforeLeaving();
  // Leaves the record shown for the stored record idTVO, as the search and the stock list open
  // one: what is pending is saved first, and a failed save or load keeps the record shown as it
  // was. idLabel shows the identifier of the record loaded. True when it is shown.
  bool OpenStoredRecord(const std::string& idTVO, TLabel& idLabel);
  // Called after a page statement is stored (the record's values changed on the server).
  std::function<void()> PageStored;
  // A save of the record was refused for another user's change of the vehicle: reloads it
  // with page page in front, puts the user's edits of the pages back as pending (and, through
  // putBackOthers, what the window keeps outside them, the cost lines), and shows in
  // LbDebugInfo0 what the other change was. Nothing is stored.
  SaveResult ReloadAfterConflict(int page, const OtherChange& other,
                                 const std::function<void()>& putBackOthers = {});
  // A record was loaded or rebuilt: no edits of a conflict wait on it.
  void RecordShown() { ConflictShown = false; }
  // The user chose to close and lose the changes: from then on nothing is pending.
  bool ChangesGivenUp() const { return GivenUp; }
  void TabsChanging(TControl& Sender, bool& AllowChange);
  void TabsChange(TControl& Sender);
  void JvXPBtnSaveClick(TControl& Sender);
  void JvXPBtnNewVOClick(TControl& Sender);

  // The window is about to close: saves what is pending; when that fails, AskLoseChanges gets
  // the question to put to the user (core text) and answers whether to close all the same.
  // Returns whether the window may close; after a yes nothing is saved any more.
  using Question = std::function<bool(const std::string& question)>;
  bool CloseQuery(const Question& AskLoseChanges);

private:
  // Sends statement to the update script (AxInsert while NewRecord is set) and brings the
  // pages up to date after it; page is the page number in front.
  SaveResult SendPageStatement(int page, const std::string& statement);
  // A save refused: the reason is what LbDebugInfo0 shows.
  SaveResult Refused() const;

  // Asks the server whether the stock number the page would store is another vehicle's of the
  // same type in the user's concession; false, with the reason in LbDebugInfo0, when it is or
  // when the question fails.
  bool StockNumberIsFree(int page);
  // Loads the record just inserted; false when its download failed.
  bool ShowInsertedRecord(int page);
  void TakeCurrentValuesAsStored(int page);
  // Chooses the user's site in the site box of each page of the new record.
  void PresetUserSite();

  RecordSession& Record;
  ChangeTracking& Changes;
  RecordWindow& Window;
  TPageControl* Tabs = nullptr;
  TLabel* Status = nullptr;
  TLabel* Statement = nullptr;
  // Why the pending statement of each page can't be sent (empty when it can): SaveChanges
  // shows it instead of sending.
  std::array<std::string, PageCount> Unsendable;
  // The key conditions of each page's stored record, as its last page test wrote them.
  std::array<std::string, PageCount> KeyConditions;
  bool GivenUp = false;
  // The pages hold edits put back after a conflict, which the user has not saved since.
  bool ConflictShown = false;
};

} // namespace orvane
