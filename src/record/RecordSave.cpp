#include "record/RecordSave.h"

#include "form/TAxOrvane.h"
#include "net/UrlText.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"

namespace orvane {
namespace {

// The month-end cost totals are computed by the cost grid, never stored.
bool IsMonthEndCostTotal(const std::string& fieldName) {
  const std::string name = UpperCase(fieldName);
  return name.starts_with("FREVO") && name != "FREVO" && name.find("FDM") != std::string::npos;
}

void AppendListed(std::string& list, const std::string& item) {
  if (!list.empty()) list += ",";
  list += item;
}

// The statement of one page, assembled row by row.
struct PageStatement {
  std::string Columns;    // "a,b" for an insert, "a=1,b=2" for an update
  std::string Values;     // the insert's values
  std::string Where;      // the key conditions
  std::string Unsendable; // why the statement must not be sent, empty when it may
};

// The statement of the assembled parts, empty when no field changed. An update without key
// conditions is marked unsendable: it would rewrite every record of the table.
std::string StatementText(PageStatement& statement, std::string table, bool newRecord,
                          const std::string& concession) {
  if (statement.Columns.empty()) return {};
  if (table.find(' ') != std::string::npos) table = "[" + table + "]";
  if (newRecord)
    return "Insert into " + table + " (" + statement.Columns +
           ", idTVO, TypeVO, idVO, idOwner, Concession) Values (" + statement.Values +
           ", :NewID, 1, :NewIDbis,564, " + ChangeTracking::QuotedText(concession) + ")";
  if (statement.Where.empty() && statement.Unsendable.empty())
    statement.Unsendable =
        Utf8ToCp1252("Enregistrement refusé : la page n'a aucun champ clé, la mise à jour "
                     "modifierait tous les enregistrements de la table ") +
        table + ".";
  return "Update " + table + " set " + statement.Columns + " where " + statement.Where;
}

} // namespace

bool RecordSave::TestPageUpdate(int Page) {
  if (Form.Loading) return false;
  TsPage& page = Form.Pages.at(static_cast<std::size_t>(Page));
  PageStatement statement;
  bool keyPhase = true;
  for (int row = 0; row < static_cast<int>(page.Descs.size()); ++row) {
    TsDesc& desc = page.Descs[static_cast<std::size_t>(row)];
    if (!desc.Control) {
      // The rows without a control before the first one with a control are the page's key.
      if (keyPhase) {
        if (!statement.Where.empty()) statement.Where += " and ";
        statement.Where += "(" + Form.Changes.KeyCondition(Page, row) + ")";
      }
      continue;
    }
    if (desc.ComboBox) desc.ComboBox->SetSelLength(0);
    keyPhase = false;
    if (IsMonthEndCostTotal(desc.FieldName) || desc.CurValue == desc.OrigValue) continue;
    std::string column, value;
    try {
      Form.Changes.ValueToSql(Page, row, column, value);
    } catch (const UnwritableValue& problem) {
      if (statement.Unsendable.empty()) statement.Unsendable = problem.what();
      continue;
    }
    if (Form.NewRecord) {
      AppendListed(statement.Columns, column);
      AppendListed(statement.Values, value);
    } else {
      AppendListed(statement.Columns, column + "=" + value);
    }
  }
  // Every record page writes to the table of the record-level page 0.
  page.SqlText =
      StatementText(statement, Form.Pages[0].TableName, Form.NewRecord, Form.UserConcession);
  Unsendable[static_cast<std::size_t>(Page)] = statement.Unsendable;
  const bool pending = !statement.Columns.empty() || !statement.Unsendable.empty();
  Form.LbDebugInfo2->SetCaption(page.SqlText);
  Form.JvXPBtnSave->SetEnabled(pending);
  return pending;
}

bool RecordSave::SaveChanges() {
  // The first pending line of the cost grid (LinesFrevo) is sent here, before the page, once
  // the cost grid exists; until then there is no cost line to send.
  const int page = Form.Tabs->ActivePageIndex() + 1;
  const std::string& unsendable = Unsendable[static_cast<std::size_t>(page)];
  const std::string statement = Form.Pages[static_cast<std::size_t>(page)].SqlText;
  if (!unsendable.empty()) {
    Form.LbDebugInfo0->SetCaption(unsendable);
    TestPageUpdate(page);
  } else if (!statement.empty()) {
    SendPageStatement(page, statement);
    TestPageUpdate(page);
  }
  return Form.LbDebugInfo0->Caption().empty();
}

void RecordSave::SendPageStatement(int page, const std::string& statement) {
  const std::string script = Form.NewRecord ? "AxInsert" : "AxUpdate";
  // The statement is one query value: "&", "+", "%" and "=" in its texts must reach the
  // server whole.
  Form.HttpExecute(Form.HttpRoot + script +
                       "?XMLC_OutputFormat=XML&SQLExecute=" + QueryValue(statement),
                   TAxOrvane::ReplyFile("XmlAXSQLVO.xml"));
  if (!Form.LbDebugInfo0->Caption().empty()) return;
  if (Form.NewRecord)
    ShowInsertedRecord(page);
  else
    TakeCurrentValuesAsStored(page);
}

void RecordSave::ShowInsertedRecord(int page) {
  Form.VODoc.Source = LoadTextFile(TAxOrvane::ReplyFile("XmlAXSQLVO.xml"));
  XmlFind(Form.VODoc, "OutParams");
  std::string id;
  XmlValue(Form.VODoc, "NewID", id);
  Form.CurrentUrl =
      Form.HttpRoot + "AxInfoVO?XMLC_OutputFormat=XML&idTVO=" + QueryValue(id) + "&UserID=432805";
  Form.LbDebugInfo1->SetCaption(Form.CurrentUrl);
  // The record is stored: from here on a save must update it, not insert it a second time.
  Form.NewRecord = false;
  Form.HttpExecute(Form.CurrentUrl, TAxOrvane::ReplyFile("XmlVO.xml"));
  if (Form.LbDebugInfo0->Caption().empty()) {
    Form.Builder.UpdateTabDesc();
  } else {
    // Without the reload the record file is another record's: the page keeps what it shows,
    // as stored, and LbDebugInfo0 tells why it was not reloaded.
    TakeCurrentValuesAsStored(page);
  }
}

void RecordSave::TakeCurrentValuesAsStored(int page) {
  for (TsDesc& desc : Form.Pages[static_cast<std::size_t>(page)].Descs)
    desc.OrigValue = desc.CurValue;
}

void RecordSave::TabsChanging(TControl&, bool& AllowChange) {
  if (Form.JvXPBtnSave->Enabled()) AllowChange = SaveChanges();
}

void RecordSave::TabsChange(TControl&) {
  // The page in front reloads its cost grid (LoadInfoFrevo, a child "ngFrevo") or sets up its
  // photo lists (LoadInfoCliche, a child "cListImageVO") here once those subsystems exist.
}

void RecordSave::JvXPBtnSaveClick(TControl&) {
  if (Form.JvXPBtnSave->Enabled()) SaveChanges();
}

void RecordSave::JvXPBtnNewVOClick(TControl&) {
  // The edits of the page in front are saved first rather than dropped by the new record; a
  // save that fails keeps them, and the page, in front.
  if (Form.JvXPBtnSave->Enabled() && !SaveChanges()) return;
  // The program's change of page: no save, no page-change step.
  Form.Tabs->SetActivePageIndex(0);
  if (!Form.LbDebugInfo0->Caption().empty()) return;
  Form.NewRecord = true;
  Form.Builder.UpdateTabDesc();
  auto* site = &Form.Control<TNxComboBox>("cSite");
  const std::string userSite = UpperCase(Form.UserSite);
  for (int item = 0; item < site->ItemCount(); ++item) {
    if (UpperCase(site->Items()[static_cast<std::size_t>(item)]) != userSite) continue;
    site->SetItemIndex(item);
    if (site->Tag() == 0) continue;
    TsDesc& row = Form.Pages.at(static_cast<std::size_t>(TagPage(site->Tag())))
                      .Descs.at(static_cast<std::size_t>(TagRow(site->Tag())));
    if (row.Control == site) row.CurValue = userSite;
  }
}

bool RecordSave::CloseQuery(const Question& AskLoseChanges) {
  if (!Form.JvXPBtnSave->Enabled()) return true;
  std::string error;
  try {
    if (SaveChanges() && !Form.JvXPBtnSave->Enabled()) return true;
    error = Form.LbDebugInfo0->Caption();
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
  Form.JvXPBtnSave->SetEnabled(false);
  return true;
}

} // namespace orvane
