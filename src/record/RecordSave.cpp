#include "record/RecordSave.h"

#include "net/UrlText.h"
#include "record/ChangeTracking.h"
#include "record/RecordSession.h"
#include "record/RecordWindow.h"
#include "record/SaveConflict.h"
#include "record/SqlValues.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"
#include "ui/Controls.h"

#include <algorithm>

namespace orvane {
namespace {

// The month-end cost totals are computed by the cost grid, never stored.
bool IsMonthEndCostTotal(const std::string& fieldName) {
  const std::string name = UpperCase(fieldName);
  return name.starts_with("FREVO") && name != "FREVO" && name.find("FDM") != std::string::npos;
}

// The statement of one page, assembled row by row.
struct PageStatement {
  SqlColumns Columns;     // the changed fields
  std::string Where;      // the key conditions
  std::string Unsendable; // why the statement must not be sent, empty when it may
  std::string Missing;    // the labels of the required fields left empty, ", " between
  bool Typed = false;     // a field differs from what the page showed before the user's edits
};

// A required field left empty: in a new record, or cleared in a stored one. One already empty
// in the stored record does not keep the user from saving the others.
bool IsMissing(const TsDesc& desc, bool newRecord) {
  return desc.Required && desc.CurValue.empty() && (newRecord || !desc.OrigValue.empty());
}

bool IsStockNumber(const TsDesc& desc) {
  return desc.Control && UpperCase(desc.FieldName) == "NVO";
}

// The vehicle type of the pages the user fills in: a new record is stored as the type of
// the pages that were shown for it.
std::string_view VehicleType(const std::string& typeSuffix) {
  return typeSuffix == "_TVN" ? "2" : typeSuffix == "_TVD" ? "3" : "1";
}

// The statement of the assembled parts, empty when no field changed. An update without key
// conditions is marked unsendable: it would rewrite every record of the table.
std::string StatementText(PageStatement& statement, std::string table, bool newRecord,
                          const std::string& typeSuffix, const std::string& concession) {
  if (statement.Columns.Empty()) return {};
  table = SqlTableName(std::move(table));
  if (newRecord)
    return statement.Columns.Insert(table, ", idTVO, TypeVO, idVO, idOwner, Concession",
                                    ", :NewID, " + std::string(VehicleType(typeSuffix)) +
                                        ", :NewIDbis,564, " + SqlText(concession));
  if (statement.Where.empty() && statement.Unsendable.empty())
    statement.Unsendable =
        Utf8ToCp1252("Enregistrement refusé : la page n'a aucun champ clé, la mise à jour "
                     "modifierait tous les enregistrements de la table ") +
        table + ".";
  return statement.Columns.Update(table, statement.Where);
}

} // namespace

void RecordSave::ShowOn(TPageControl& tabs, TLabel& status, TLabel& statement) {
  Tabs = &tabs;
  Status = &status;
  Statement = &statement;
}

bool RecordSave::TestPageUpdate(int Page) {
  if (Record.Loading()) return false;
  TsPage& page = Record.Pages().at(static_cast<std::size_t>(Page));
  PageStatement statement;
  bool keyPhase = true;
  for (int row = 0; row < static_cast<int>(page.Descs.size()); ++row) {
    TsDesc& desc = page.Descs[static_cast<std::size_t>(row)];
    if (!desc.Control) {
      // The rows without a control before the first one with a control are the page's key.
      if (keyPhase) {
        if (!statement.Where.empty()) statement.Where += " and ";
        try {
          statement.Where += "(" + Changes.KeyCondition(Page, row) + ")";
        } catch (const UnwritableValue& problem) {
          if (statement.Unsendable.empty()) statement.Unsendable = problem.what();
        }
      }
      continue;
    }
    if (desc.ComboBox) desc.ComboBox->SetSelLength(0);
    keyPhase = false;
    if (IsMonthEndCostTotal(desc.FieldName)) continue;
    if (desc.CurValue != desc.ShownValue) statement.Typed = true;
    if (IsMissing(desc, Record.NewRecord())) {
      if (!statement.Missing.empty()) statement.Missing += ", ";
      statement.Missing += FieldTitle(desc);
    }
    if (desc.CurValue == desc.OrigValue) continue;
    std::string column, value;
    try {
      Changes.ValueToSql(Page, row, column, value);
    } catch (const UnwritableValue& problem) {
      if (statement.Unsendable.empty()) statement.Unsendable = problem.what();
      continue;
    }
    statement.Columns.Add(column, value);
  }
  // A new record that the user has not touched is no vehicle yet: its defaults alone are not
  // stored.
  if (Record.NewRecord() && !statement.Typed) statement = PageStatement();
  if (!statement.Columns.Empty() && !statement.Missing.empty() && statement.Unsendable.empty())
    statement.Unsendable = Utf8ToCp1252("Champs obligatoires : ") + statement.Missing;
  // Every record page writes to the table of the record-level page 0.
  page.SqlText = StatementText(statement, Record.Pages()[0].TableName, Record.NewRecord(),
                               Record.TypeSuffix(), Window.Concession());
  Unsendable[static_cast<std::size_t>(Page)] = statement.Unsendable;
  KeyConditions[static_cast<std::size_t>(Page)] = statement.Where;
  Statement->SetCaption(page.SqlText);
  Window.UpdateSaveButton();
  return HasPending(Page);
}

bool RecordSave::HasPending(int Page) const {
  if (Page < 0 || Page >= PageCount) return false;
  return !Record.Pages()[static_cast<std::size_t>(Page)].SqlText.empty() ||
         !Unsendable[static_cast<std::size_t>(Page)].empty();
}

RecordSave::SaveResult RecordSave::SaveChanges() {
  // The other pending work goes first; when it fails, nothing else is saved and the caller's
  // step (a row change, a page change, a close) must not go on.
  if (SaveOtherPendingFirst && !SaveOtherPendingFirst()) return Refused();
  const int page = Tabs->ActivePageIndex() + 1;
  if (page < 1) return {};
  const std::string& unsendable = Unsendable[static_cast<std::size_t>(page)];
  const std::string statement = Record.Pages()[static_cast<std::size_t>(page)].SqlText;
  SaveResult saved;
  if (!unsendable.empty()) {
    Status->SetCaption(unsendable);
    saved = Refused();
  } else if (!statement.empty()) {
    saved = SendPageStatement(page, statement);
  }
  TestPageUpdate(page);
  return saved;
}

RecordSave::SaveResult RecordSave::SavePendingBeforeLeaving() {
  if (!Window.HasPending()) return {};
  return SaveChanges();
}

RecordSave::SaveResult RecordSave::Refused() const {
  // Every refusal on the way is shown in LbDebugInfo0 where it happens; the result carries it
  // to the caller.
  return {false, false, Status->Caption()};
}

RecordSave::SaveResult RecordSave::SendPageStatement(int page, const std::string& statement) {
  if (!StockNumberIsFree(page)) return Refused();
  const std::string script = Record.NewRecord() ? "AxInsert" : "AxUpdate";
  const std::string replyFile = ReplyFile("XmlAXSQLVO.xml");
  // The statement is one query value: "&", "+", "%" and "=" in its texts must reach the
  // server whole. A stored record's update is made on the version shown.
  const std::string version = VersionParameters(Record, Window.StoredVehicleId().IdVO);
  const RequestResult result =
      Window.HttpExecute(Window.ScriptsRoot() + script + "?XMLC_OutputFormat=XML" + version +
                             "&SQLExecute=" + QueryValue(statement),
                         replyFile);
  if (!result.Succeeded()) {
    if (std::optional<OtherChange> other = VersionConflictOf(replyFile))
      return ReloadAfterConflict(page, *other);
    return Refused();
  }
  if (!Record.NewRecord()) {
    TakeSavedVersion(Record, ReplyOf(replyFile));
    TakeCurrentValuesAsStored(page);
    ConflictShown = false;
    if (PageStored) PageStored();
    return {};
  }
  const bool reloaded = ShowInsertedRecord(page);
  if (PageStored) PageStored();
  if (reloaded) return {};
  return {true, false, Status->Caption()};
}

bool RecordSave::OpenStoredRecord(const std::string& idTVO, TLabel& idLabel) {
  if (!SavePendingBeforeLeaving()) return false;
  const std::string url = Window.RecordUrl(idTVO);
  if (!Window.LoadRecord(url)) return false;
  Record.SetCurrentUrl(url);
  idLabel.SetCaption(idTVO);
  return true;
}

RecordSave::SaveResult RecordSave::ReloadAfterConflict(int page, const OtherChange& other,
                                                       const std::function<void()>& putBackOthers) {
  PendingEdits edits(Record);
  // The refusal's message stays shown when the reload fails too.
  if (!Window.LoadRecord(Record.CurrentUrl(), page)) return Refused();
  if (putBackOthers) putBackOthers();
  const std::string message = edits.PutBack(Record, other);
  // Each page's statement follows what it holds now; the page in front last, which the
  // statement label shows.
  const int inFront = Tabs->ActivePageIndex() + 1;
  for (int number = 1; number < PageCount; ++number)
    if (number != inFront && Record.Pages()[static_cast<std::size_t>(number)].Active)
      TestPageUpdate(number);
  if (inFront >= 1) TestPageUpdate(inFront);
  Status->SetCaption(message);
  ConflictShown = true;
  Window.UpdateSaveButton();
  return {false, true, message};
}

bool RecordSave::StockNumberIsFree(int page) {
  const TsPage& shown = Record.Pages()[static_cast<std::size_t>(page)];
  const auto field = std::find_if(shown.Descs.begin(), shown.Descs.end(), IsStockNumber);
  if (field == shown.Descs.end() || field->CurValue.empty() ||
      (!Record.NewRecord() && field->CurValue == field->OrigValue))
    return true;
  // The page test has checked the number before the page could be sent.
  const std::string number = SqlNumber(field->CurValue, true).value_or("NULL");
  const std::string& stored = KeyConditions[static_cast<std::size_t>(page)];
  std::string sql = "SELECT NVO FROM " + SqlTableName(Record.Pages()[0].TableName) +
                    " WHERE (NVO=" + number +
                    ") AND (TypeVO=" + std::string(VehicleType(Record.TypeSuffix())) +
                    ") AND (Concession=" + SqlText(Window.Concession()) + ")";
  // The record shown is no other vehicle.
  if (!Record.NewRecord() && !stored.empty()) sql += " AND NOT (" + stored + ")";
  const std::string replyFile = ReplyFile("XmlSearch.xml");
  if (!Window
           .HttpExecute(Window.ScriptsRoot() +
                            "AxQuery?XMLC_OutputFormat=XML&SQL=" + QueryValue(sql),
                        replyFile)
           .Succeeded())
    return false;
  TXml reply;
  reply.Source = LoadTextFile(replyFile);
  XmlFind(reply, "AXQuery");
  if (ElementText(reply, "NVO").empty()) return true;
  Status->SetCaption(FieldTitle(*field) + " " + number + Utf8ToCp1252(" existe déjà"));
  return false;
}

bool RecordSave::ShowInsertedRecord(int page) {
  Record.VODoc().Source = LoadTextFile(ReplyFile("XmlAXSQLVO.xml"));
  XmlFind(Record.VODoc(), "OutParams");
  std::string id;
  XmlValue(Record.VODoc(), "NewID", id);
  // Loaded as every other record, so that the user keeps the editing rights of a record load.
  Record.SetCurrentUrl(Window.RecordUrl(id));
  // The record is stored: from here on a save must update it, not insert it a second time.
  Record.SetNewRecord(false);
  if (Window.LoadRecord(Record.CurrentUrl(), page)) return true;
  // Without the reload the pages keep what they show: the page the user saved is stored, the
  // defaults of the other pages were never meant to be; LbDebugInfo0 tells why nothing was
  // reloaded, and the refresh loads the stored record.
  for (int other = 1; other < PageCount; ++other) {
    TakeCurrentValuesAsStored(other);
    TestPageUpdate(other);
  }
  return false;
}

void RecordSave::TakeCurrentValuesAsStored(int page) {
  for (TsDesc& desc : Record.Pages()[static_cast<std::size_t>(page)].Descs)
    desc.OrigValue = desc.CurValue;
}

void RecordSave::TabsChanging(TControl&, bool& AllowChange) {
  AllowChange = SavePendingBeforeLeaving().Stored;
}

void RecordSave::TabsChange(TControl&) {
  const int index = Tabs->ActivePageIndex();
  if (index >= 0 && PageInFrontChanged) PageInFrontChanged(Tabs->Pages(index));
  Window.UpdateSaveButton();
}

void RecordSave::JvXPBtnSaveClick(TControl&) {
  if (Window.HasPending()) SaveChanges();
}

void RecordSave::JvXPBtnNewVOClick(TControl&) {
  // The edits of the page in front are saved first rather than dropped by the new record; a
  // save that fails keeps them, and the page, in front.
  if (!SavePendingBeforeLeaving()) return;
  // The program's change of page: no save, no page-change step.
  Tabs->SetActivePageIndex(0);
  if (Window.LastRequestFailed()) return;
  Record.SetNewRecord(true);
  Window.ShowRecord();
  PresetUserSite();
  // What the new record shows now (the defaults, the user's site) is no entry of the user's.
  // The page in front is tested last: the statement label and the Save button show it.
  const int inFront = Tabs->ActivePageIndex() + 1;
  for (int number = 1; number < PageCount; ++number) {
    TsPage& page = Record.Pages()[static_cast<std::size_t>(number)];
    if (!page.Active) continue;
    for (TsDesc& desc : page.Descs)
      desc.ShownValue = desc.CurValue;
    if (number != inFront) TestPageUpdate(number);
  }
  if (inFront >= 1) TestPageUpdate(inFront);
}

void RecordSave::PresetUserSite() {
  const std::string userSite = UpperCase(Window.Site());
  for (int number = 1; number < PageCount; ++number) {
    const TsPage& page = Record.Pages()[static_cast<std::size_t>(number)];
    if (!page.Active) continue;
    auto* site = dynamic_cast<TNxComboBox*>(page.Sheet->FindChild(page.NamePrefix + "Site"));
    if (!site) continue;
    for (int item = 0; item < site->ItemCount(); ++item) {
      if (UpperCase(site->Items()[static_cast<std::size_t>(item)]) != userSite) continue;
      site->SetItemIndex(item);
      if (site->Tag() == 0) continue;
      TsDesc& row = Record.Pages()
                        .at(static_cast<std::size_t>(TagPage(site->Tag())))
                        .Descs.at(static_cast<std::size_t>(TagRow(site->Tag())));
      if (row.Control != site) continue;
      row.CurValue = userSite;
      TestPageUpdate(number);
    }
  }
}

bool RecordSave::CloseQuery(const Question& AskLoseChanges) {
  if (!Window.HasPending()) return true;
  std::string error;
  try {
    // Edits put back after another user's change wait for the user's check: closing does not
    // store them unseen.
    const SaveResult saved = ConflictShown ? Refused() : SaveChanges();
    if (saved && !Window.HasPending()) return true;
    error = saved.Reason;
  } catch (...) {
    // The question tells the user what went wrong: a failure must not keep the window open
    // for good.
    error = ExceptionMessage(std::current_exception());
  }
  const std::string question = Utf8ToCp1252("Les modifications n'ont pas pu être enregistrées") +
                               (error.empty() ? "." : " : " + error) +
                               Utf8ToCp1252("\n\nFermer quand même et perdre les modifications ?");
  if (!AskLoseChanges(question)) return false;
  // The user gave the changes up: the form's destruction must not send them.
  GivenUp = true;
  Window.UpdateSaveButton();
  return true;
}

} // namespace orvane
