#pragma once
// The reconditioning cost grid of the "Frevo" page: its columns set up from the structure's
// "gFrev" rows, the record's cost rows loaded into the grid and into the line store, the ten
// totals beside it, and the statements that save its rows (an INSERT for the new-entry row, an
// UPDATE for a loaded row, a DELETE when a row's icon is clicked).
//
// Grid row r is line r + 1 of LinesFrevo at all times: every loading rebuilds the store from
// its header line, and removing a row removes its line. A DELETE is held apart from the lines,
// so that it is retried, never turned into an UPDATE, until it succeeds or the record changes.
//
// Each stored cost statement is followed by one update of the record's totals and net margin
// as its stored rows give them, then by a download of the record, so that the pages, the
// record document and the database agree and nothing is left pending.
#include "platform/DateTime.h"
#include "record/RecordStructure.h"
#include "text/TagReader.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class ChangeTracking;
class RecordSave;
class RecordSession;
class RecordWindow;
class TControl;
class TForm;
class TNextGrid;
class TNxComboBoxColumn;
class VatMargins;

// One line of the cost grid: Descs[c] describes grid column c, for c from 1 to 9 (column 9 has
// no grid column and stays empty).
struct TsLine {
  std::array<TsDesc, 10> Descs;
  // The pending statement of the line, empty when it has nothing to save.
  std::string SqlText;
  // Why the line's changes can't be sent, empty when they can.
  std::string Unsendable;
  // The new-entry row: its statement is an INSERT. Its OrigValue are the defaults it shows, so
  // that passing through it sends nothing.
  bool New = false;
};

class CostGrid {
public:
  // The grid works on the record session and the page binding of the record shown, saves
  // through the record save and the window's requests, and shows its stored total through the
  // margins; controls is the window's form, where the grid and the fields it reads and writes
  // are found by name.
  CostGrid(RecordSession& record, ChangeTracking& changes, RecordSave& saving, VatMargins& margins,
           RecordWindow& window, const TForm& controls)
      : Record(record), Changes(changes), Saving(saving), Margins(margins), Window(window),
        Controls(controls) {}

  // Line 0 holds the column descriptors; line r + 1 belongs to grid row r.
  std::vector<TsLine> LinesFrevo;
  // Called once a cost statement's totals and net margin are stored in the record.
  std::function<void()> TotalsStored;

  // Finds the grid and binds its change, before-select and cell-click events; the window calls
  // it once it has its controls, before any other call.
  void BindHandlers();

  // Told what a cost row's statement stored ("Frais ajouté", "Frais enregistré", "Frais
  // supprimé"), core text for the user.
  std::function<void(const std::string& done)> OnStored;

  // Rebuilds the grid and the line store from the documents, then the totals.
  void LoadInfoFrevo();
  // Fills the list of column with the texts of the first run of "Pars" of typeName.
  void LoadParsList(std::string_view typeName, TNxComboBoxColumn& column);
  // Recomputes the ten totals from the lines and the delivery date.
  void UpdateCumulFrevo();
  void ngFrevoChange(TControl& Sender, int ACol, int ARow);
  // Rebuilds the pending statement of grid row Row, then the Save button; true when the
  // line has something pending (a statement, or a change that can't be sent).
  bool TestFrevoUpdate(int Row);
  void ngFrevoBeforeSelect(TControl& Sender, int ACol, int ARow, bool& Accept);
  void ngFrevoCellClick(TControl& Sender, int ACol, int ARow);

  // Whether a held DELETE, a line or the record's totals wait to be saved (or can't be sent).
  bool HasPending() const;
  // The cost step of a save: sends the held DELETE, else the first pending line, then the
  // record's totals. True when nothing was pending or it is stored; false when it failed or
  // can't be sent.
  bool SaveCostLine();
  // A record load: nothing of the previous vehicle's costs stays, not a line, a row or a
  // held DELETE.
  void Reset();

private:
  void SetUpColumns();
  void AddCostRow(const TXml& costRow);
  void AddNewEntryRow();
  // The statements' pieces: the cost table, the key condition of a line, the vehicle's idVO.
  std::string CostTable() const;
  std::string KeyCondition(const TsLine& line) const;
  // The stored vehicle's idVO; throws UnwritableValue with the refusal when there is none.
  std::string VehicleId() const;
  std::string ColumnValue(const TsDesc& desc) const;
  std::string Statement(const TsLine& line) const;
  // Sends statement to script, made on the version of the record shown; the server's reply when
  // it took it (the record's version taken from it), nothing otherwise. When the server refused it
  // for another user's change of the vehicle, the record is reloaded with the user's pending lines
  // and page edits put back, and ConflictReloaded is set: the rows of before are gone.
  std::optional<TXml> Send(std::string_view script, const std::string& statement);
  // The pending lines as the user typed them, by the key of their row (empty for the
  // new-entry row), and the same typed again into the rows of the reloaded grid.
  struct TypedLine {
    std::string Key;
    std::array<std::string, 10> Cells;
  };
  std::vector<TypedLine> TypedLines() const;
  void TypeAgain(const std::vector<TypedLine>& lines);
  // The line of grid row Row was just inserted: it becomes a loaded row under the key the
  // server's reply gave it, and a fresh new-entry row follows.
  void TakeInsertedKey(int Row, TXml reply);
  // After a cost statement is stored: the record's totals and net margin as the stored rows
  // give them, in one update, then the record downloaded again when nothing else waits.
  bool StoreTotals();
  // The key of the loaded row Row, empty for the new-entry row or a row without key; the
  // loaded row of key Key, -1 when none.
  std::string LoadedRowKey(int Row) const;
  int RowOfKey(const std::string& Key) const;
  TsLine* LineOfRow(int row);
  int CostPage() const;
  // The grid "ngFrevo".
  TNextGrid& Grid() const;
  // The delivery date that the month-end totals count to.
  TDateTime DeliveryDate() const;
  void ShowTotal(std::string_view name, double sum);

  // A DELETE sent, or to be sent again, for the row of key Key, gone from the grid already.
  struct HeldDeletion {
    std::string Key;
    std::string Statement;
  };

  // The DELETEs held before a conflict's reload, held again on the reloaded rows.
  void HoldAgain(const std::vector<HeldDeletion>& held);

  RecordSession& Record;
  ChangeTracking& Changes;
  RecordSave& Saving;
  VatMargins& Margins;
  RecordWindow& Window;
  const TForm& Controls;
  TNextGrid* OwnGrid = nullptr; // "ngFrevo", found by BindHandlers
  std::vector<HeldDeletion> HeldDeletes;
  // The key of the row whose icon the user's selection moved to, taken before the save that
  // the move may run (and its reload, which reorders the rows): the click that follows deletes
  // that row, or nothing when it is empty.
  std::optional<std::string> IconSelectionKey;
  // The record's totals are out of step with its stored rows: their update failed.
  bool TotalsUnsent = false;
  // The last Send was refused for a version conflict and the record reloaded.
  bool ConflictReloaded = false;
  int KeyColumn = 0; // the column of idFrevo, 0 when the structure names none
};

} // namespace orvane
