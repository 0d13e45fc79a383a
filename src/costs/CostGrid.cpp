#include "costs/CostGrid.h"

#include "net/UrlText.h"
#include "platform/DateTime.h"
#include "platform/RegionalSettings.h"
#include "record/ChangeTracking.h"
#include "record/ChoiceLists.h"
#include "record/LoadingGuard.h"
#include "record/RecordSave.h"
#include "record/RecordSession.h"
#include "record/RecordWindow.h"
#include "record/SaveConflict.h"
#include "record/SqlValues.h"
#include "rules/VatMargins.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"
#include "ui/Controls.h"

#include <cmath>

namespace orvane {
namespace {

// Grid columns by position; column 0 shows the delete (0) or add (1) icon.
constexpr int IconColumn = 0;
constexpr int DateColumn = 2;
constexpr int AccountColumn = 4;
constexpr int SupplierColumn = 5;
constexpr int TypeColumn = 7;
constexpr int AmountColumn = 8;
constexpr int DescribedColumns = 8;
constexpr int LineColumns = 9;

// The grid writes and reads its dates in this order, whatever the regional format says.
constexpr std::string_view ShownDate = "dd/mm/yyyy";

std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

// Amounts are read with "," or "." (the server sends "185.4") and blanks between groups of
// digits, as the page fields read them.
double AmountValue(const std::string& text) {
  return StrToFloatAnySeparator(text).value_or(0.0);
}

// An amount as the lines keep it and the grid shows it: two decimals with the user's
// separator. A text that is no number stays as typed, so that its line is refused, not stored
// as another amount.
std::string AmountText(const std::string& text) {
  const std::optional<double> amount = StrToFloatAnySeparator(text);
  return amount ? FormatTwoDecimals(*amount) : text;
}

bool IsNumberType(int dataType) {
  return dataType == dtInteger || dataType == dtReal;
}

// The ten totals: all rows and each type, then the same before the month-end boundary.
enum TotalKind { AllTypes, Fixed, Internal, External, Forecast, TotalKinds };

constexpr const char* TotalFields[TotalKinds] = {"cFrevo", "cFrevoFixe", "cFrevoInterne",
                                                 "cFrevoExterne", "cFrevoPrevision"};
constexpr const char* MonthEndFields[TotalKinds] = {"cFrevoTotFDM", "cFrevoFixeFDM", "cFrevoIntFDM",
                                                    "cFrevoExtFDM", "cFrevoPrevFDM"};

TotalKind KindOfType(const std::string& type) {
  const std::string upper = UpperCase(type);
  if (upper == "FIXE") return Fixed;
  if (upper == "INTERNE") return Internal;
  if (upper == "EXTERNE") return External;
  return Forecast;
}

// The first instant of the month after day's, at day's time of day; none after December 9999,
// the last month of the calendar.
std::optional<TDateTime> MonthEndBoundary(TDateTime day) {
  const DateParts date = DecodeDate(day);
  const TDateTime timeOfDay = day - std::floor(day);
  const bool december = date.Month == 12;
  const std::optional<TDateTime> first =
      TryEncodeDate(date.Year + (december ? 1 : 0), december ? 1 : date.Month + 1, 1);
  if (!first) return std::nullopt;
  return *first + timeOfDay;
}

struct CostSums {
  double Totals[TotalKinds] = {};
  double MonthEnd[TotalKinds] = {};
};

// The sums of the loaded lines (the header and new-entry lines are none), each read from the
// value member of its descriptors: CurValue for what the grid shows, OrigValue for what is
// stored.
CostSums SumLines(const std::vector<TsLine>& lines, std::optional<TDateTime> boundary,
                  std::string TsDesc::*value) {
  CostSums sums;
  for (const TsLine& line : lines) {
    if (&line == &lines.front() || line.New) continue;
    const double amount = AmountValue(line.Descs[AmountColumn].*value);
    const TotalKind kind = KindOfType(line.Descs[TypeColumn].*value);
    const TDateTime date = StrToDate(line.Descs[DateColumn].*value, ShownDate).value_or(Now());
    sums.Totals[AllTypes] += amount;
    sums.Totals[kind] += amount;
    if (boundary && date < *boundary) {
      sums.MonthEnd[AllTypes] += amount;
      sums.MonthEnd[kind] += amount;
    }
  }
  return sums;
}

} // namespace

TNextGrid& CostGrid::Grid() const {
  return *OwnGrid;
}

void CostGrid::BindHandlers() {
  // Found once: the row loops ask for the grid at every row.
  OwnGrid = &Controls.Control<TNextGrid>("ngFrevo");
  TNextGrid& grid = Grid();
  grid.OnChange = [this](TControl& sender, int col, int row) { ngFrevoChange(sender, col, row); };
  grid.OnBeforeSelect = [this](TControl& sender, int col, int row, bool& accept) {
    ngFrevoBeforeSelect(sender, col, row, accept);
  };
  grid.OnCellClick = [this](TControl& sender, int col, int row) {
    ngFrevoCellClick(sender, col, row);
  };
}

void CostGrid::LoadParsList(std::string_view typeName, TNxComboBoxColumn& column) {
  Record.EquipCursor() = Record.EquipDoc();
  for (std::string& item :
       ListRun(Record.EquipCursor(), "Pars", "type", "text", UpperCase(std::string(typeName))))
    column.AddItem(std::move(item));
}

void CostGrid::SetUpColumns() {
  TNextGrid& grid = Grid();
  // Cleared first: a second set-up must not list every supplier twice.
  for (auto [name, column] :
       {std::pair{"Fournisseur", SupplierColumn}, {"TypeFrevo", TypeColumn}}) {
    auto& list = dynamic_cast<TNxComboBoxColumn&>(grid.Columns(column));
    list.ClearItems();
    LoadParsList(name, list);
  }
  TsLine header;
  KeyColumn = 0;
  TXml rows = Record.StructDoc();
  XmlFind(rows, "axStructS");
  for (int k = 0; XmlNext(rows, "axStruct") != 0;) {
    if (ElementText(rows, "descInfo") != "gFrev" || k >= DescribedColumns) continue;
    TsDesc& desc = header.Descs[static_cast<std::size_t>(++k)];
    desc.FieldName = ElementText(rows, "vInfo");
    desc.DataType = IntOr(ElementText(rows, "tInfo"), 0);
    desc.ControlKind = IntOr(ElementText(rows, "tControl"), 0);
    desc.Required = UpperCase(ElementText(rows, "notNull")) == "TRUE";
    if (UpperCase(desc.FieldName) == "IDFREVO") KeyColumn = k;
    TNxCustomColumn& column = grid.Columns(k);
    column.SetCaption(ElementText(rows, "txtInfo"));
    const int width = IntOr(ElementText(rows, "width"), 20);
    if (width != 0)
      column.SetWidth(width);
    else
      column.SetVisible(false);
  }
  LinesFrevo.assign(1, header);
}

void CostGrid::LoadInfoFrevo() {
  TNextGrid& grid = Grid();
  {
    LoadingGuard loading(Record);
    // A structure that hides the key column is set up once; the lists stay as they are.
    if (grid.Columns(1).Visible()) SetUpColumns();
    if (LinesFrevo.empty()) LinesFrevo.emplace_back();
    grid.ClearRows();
    LinesFrevo.resize(1);
    if (Record.NewRecord()) {
      // The record document is still the previous vehicle's: no cost row can belong to it.
      Controls.Control<TLabel>("LbDebugInfo0").SetCaption(Window.StoredVehicleId().Refusal);
    } else {
      TXml costs = Record.VODoc();
      XmlFind(costs, "FrevoS");
      while (XmlNext(costs, "Frevo") != 0)
        AddCostRow(costs);
      AddNewEntryRow();
    }
  }
  UpdateCumulFrevo();
}

void CostGrid::AddCostRow(const TXml& costRow) {
  TNextGrid& grid = Grid();
  const TsLine& header = LinesFrevo.front();
  if (KeyColumn != 0) {
    // A row whose DELETE waits to be sent again is gone for the user already.
    const std::string key =
        ElementText(costRow, header.Descs[static_cast<std::size_t>(KeyColumn)].FieldName);
    for (const HeldDeletion& deletion : HeldDeletes)
      if (!key.empty() && deletion.Key == key) return;
  }
  LinesFrevo.push_back(header);
  const int row = grid.AddRow();
  grid.SetCellText(IconColumn, row, "0");
  grid.SetCellHint(IconColumn, row, "pour supprimer ce Frevo");
  for (int c = 1; c <= DescribedColumns; ++c) {
    TsDesc& desc = LinesFrevo.back().Descs[static_cast<std::size_t>(c)];
    std::string value =
        desc.FieldName.empty() ? std::string() : ElementText(costRow, desc.FieldName);
    if (IsNumberType(desc.DataType)) value = WithoutSpaces(std::move(value));
    if (desc.DataType == dtReal) value = AmountText(value);
    // The line first: the change the cell's write reports finds nothing new.
    desc.OrigValue = desc.CurValue = value;
    grid.SetCellText(c, row, value);
  }
}

void CostGrid::AddNewEntryRow() {
  TNextGrid& grid = Grid();
  LinesFrevo.push_back(LinesFrevo.front());
  LinesFrevo.back().New = true;
  const int row = grid.AddRow();
  grid.SetCellText(DateColumn, row, FormatDateTime(ShownDate, Now()));
  grid.SetCellText(TypeColumn, row, "interne");
  grid.SetCellText(IconColumn, row, "1");
  grid.SetCellHint(IconColumn, row, "pour ajouter un nouveau Frevo");
  for (int c = DateColumn; c <= DescribedColumns; ++c) {
    grid.SetCellFontStyle(c, row, TFontStyles{fsItalic});
    grid.SetCellColor(c, row, grid.SelectionColor());
  }
  // What the row shows untouched are its defaults: only a change of one of them is an entry.
  for (TsDesc& desc : LinesFrevo.back().Descs)
    desc.OrigValue = desc.CurValue;
}

TsLine* CostGrid::LineOfRow(int row) {
  const std::size_t line = static_cast<std::size_t>(row) + 1;
  if (row < 0 || line >= LinesFrevo.size()) return nullptr;
  return &LinesFrevo[line];
}

void CostGrid::ngFrevoChange(TControl&, int ACol, int ARow) {
  if (ACol <= IconColumn || ACol > DescribedColumns) return;
  TsLine* line = LineOfRow(ARow);
  if (!line) return;
  TsDesc& desc = line->Descs[static_cast<std::size_t>(ACol)];
  const std::string text = Grid().CellText(ACol, ARow);
  if (text == desc.CurValue) return;
  desc.CurValue = desc.DataType == dtReal ? AmountText(text) : text;
  // An amount typed is shown as the loaded ones; the change this write reports finds nothing
  // new.
  if (desc.CurValue != text) Grid().SetCellText(ACol, ARow, desc.CurValue);
  if ((ACol == DateColumn || ACol == TypeColumn || ACol == AmountColumn) && !Record.Loading())
    UpdateCumulFrevo();
  TestFrevoUpdate(ARow);
}

int CostGrid::CostPage() const {
  const auto* sheet = dynamic_cast<const TTabSheet*>(Grid().Parent());
  return sheet ? sheet->PageIndex() + 1 : 0;
}

std::string CostGrid::CostTable() const {
  const TsPage& page = Record.Pages().at(static_cast<std::size_t>(CostPage()));
  if (!page.Active || page.TableName.empty())
    throw UnwritableValue(Utf8ToCp1252("La structure ne décrit pas la table des frais : la "
                                       "modification n'est pas enregistrée."));
  return SqlTableName(page.TableName);
}

std::string CostGrid::KeyCondition(const TsLine& line) const {
  const TsDesc& key = line.Descs[static_cast<std::size_t>(KeyColumn)];
  if (KeyColumn == 0 || key.OrigValue.empty())
    throw UnwritableValue(Utf8ToCp1252("Cette ligne de frais n'a pas de numéro : actualisez la "
                                       "fiche avant de la modifier ou de la supprimer."));
  return "(" + key.FieldName + "=" + SqlFieldValue(key, WithoutSpaces(key.OrigValue)) + ")";
}

std::string CostGrid::VehicleId() const {
  const RecordWindow::StoredVehicle vehicle = Window.StoredVehicleId();
  if (vehicle.IdVO.empty()) throw UnwritableValue(vehicle.Refusal);
  return vehicle.IdVO;
}

std::string CostGrid::ColumnValue(const TsDesc& desc) const {
  if (desc.CurValue.empty()) return "NULL";
  // The one writer reads a typed number as the page fields do: "7 ,5" is none, not 7.5.
  return SqlFieldValue(desc, desc.CurValue);
}

std::string CostGrid::Statement(const TsLine& line) const {
  // A new line inserts what it holds, a loaded one updates what changed.
  SqlColumns columns;
  bool changed = false;
  for (int c = 1; c <= LineColumns; ++c) {
    const TsDesc& desc = line.Descs[static_cast<std::size_t>(c)];
    if (desc.FieldName.empty() || c == KeyColumn) continue;
    if (desc.CurValue != desc.OrigValue) changed = true;
    if (line.New ? !desc.CurValue.empty() : desc.CurValue != desc.OrigValue)
      columns.Add(desc.FieldName, ColumnValue(desc));
  }
  if (!changed) return {};
  if (Record.NewRecord()) throw UnwritableValue(Window.StoredVehicleId().Refusal);
  if (line.New)
    return columns.Empty()
               ? std::string()
               : columns.Insert(CostTable(), ", idVO, idFrevo ", ", " + VehicleId() + ", :NewID");
  return columns.Update(CostTable(), KeyCondition(line));
}

bool CostGrid::TestFrevoUpdate(int Row) {
  if (Record.Loading()) {
    Controls.Control<TLabel>("LbDebugInfo1").SetCaption("");
    Window.UpdateSaveButton();
    return false;
  }
  TsLine* line = LineOfRow(Row);
  if (!line) return false;
  line->Unsendable.clear();
  try {
    line->SqlText = Statement(*line);
  } catch (const UnwritableValue& problem) {
    line->SqlText.clear();
    line->Unsendable = problem.what();
  }
  Controls.Control<TLabel>("LbDebugInfo1").SetCaption(line->SqlText);
  Window.UpdateSaveButton();
  return !line->SqlText.empty() || !line->Unsendable.empty();
}

bool CostGrid::HasPending() const {
  if (!HeldDeletes.empty() || TotalsUnsent) return true;
  for (std::size_t i = 1; i < LinesFrevo.size(); ++i)
    if (!LinesFrevo[i].SqlText.empty() || !LinesFrevo[i].Unsendable.empty()) return true;
  return false;
}

std::optional<TXml> CostGrid::Send(std::string_view script, const std::string& statement) {
  ConflictReloaded = false;
  const std::string replyFile = ReplyFile("XmlAXSQLFrevo.xml");
  const std::string version = VersionParameters(Record, Window.StoredVehicleId().IdVO);
  if (Window
          .HttpExecute(Window.ScriptsRoot() + std::string(script) + "?XMLC_OutputFormat=XML" +
                           version + "&SQLExecute=" + QueryValue(statement),
                       replyFile)
          .Succeeded()) {
    TXml reply = ReplyOf(replyFile);
    // The next statement of the same save is made on the version this one made.
    TakeSavedVersion(Record, reply);
    return reply;
  }
  std::optional<OtherChange> other = VersionConflictOf(replyFile);
  if (!other) return std::nullopt;
  const std::vector<TypedLine> lines = TypedLines();
  const std::vector<HeldDeletion> held = HeldDeletes;
  // The totals follow the reloaded rows at the next save.
  const bool totalsUnsent = TotalsUnsent || !lines.empty();
  Saving.ReloadAfterConflict(CostPage(), *other, [&] {
    TypeAgain(lines);
    HoldAgain(held);
    TotalsUnsent = totalsUnsent;
  });
  ConflictReloaded = true;
  Window.UpdateSaveButton();
  return std::nullopt;
}

std::vector<CostGrid::TypedLine> CostGrid::TypedLines() const {
  std::vector<TypedLine> lines;
  for (std::size_t i = 1; i < LinesFrevo.size(); ++i) {
    const TsLine& line = LinesFrevo[i];
    if (line.SqlText.empty() && line.Unsendable.empty()) continue;
    TypedLine typed{line.New ? std::string() : LoadedRowKey(static_cast<int>(i) - 1), {}};
    for (int column = DateColumn; column <= DescribedColumns; ++column)
      typed.Cells[static_cast<std::size_t>(column)] =
          line.Descs[static_cast<std::size_t>(column)].CurValue;
    if (line.New || !typed.Key.empty()) lines.push_back(std::move(typed));
  }
  return lines;
}

void CostGrid::HoldAgain(const std::vector<HeldDeletion>& held) {
  for (const HeldDeletion& deletion : held) {
    const int row = RowOfKey(deletion.Key);
    if (row < 0) continue; // the other change deleted it already
    LinesFrevo.erase(LinesFrevo.begin() + row + 1);
    Grid().DeleteRow(row);
    HeldDeletes.push_back(deletion);
  }
  UpdateCumulFrevo();
}

void CostGrid::TypeAgain(const std::vector<TypedLine>& lines) {
  TNextGrid& grid = Grid();
  for (const TypedLine& line : lines) {
    const int row = line.Key.empty() ? grid.RowCount() - 1 : RowOfKey(line.Key);
    if (row < 0) continue; // the other change deleted the row
    for (int column = DateColumn; column <= DescribedColumns; ++column)
      if (grid.CellText(column, row) != line.Cells[static_cast<std::size_t>(column)])
        grid.SetCellText(column, row, line.Cells[static_cast<std::size_t>(column)]);
  }
}

bool CostGrid::SaveCostLine() {
  if (!HeldDeletes.empty()) {
    // A DELETE that fails stays held, first in line, for the next save.
    if (!Send("AxUpdate", HeldDeletes.front().Statement)) {
      Window.UpdateSaveButton();
      return false;
    }
    HeldDeletes.erase(HeldDeletes.begin());
    if (OnStored) OnStored(Utf8ToCp1252("Frais supprimé"));
    return StoreTotals();
  }
  for (std::size_t i = 1; i < LinesFrevo.size(); ++i) {
    TsLine& line = LinesFrevo[i];
    const int row = static_cast<int>(i) - 1;
    if (!line.Unsendable.empty()) {
      Controls.Control<TLabel>("LbDebugInfo0").SetCaption(line.Unsendable);
      return false;
    }
    if (line.SqlText.empty()) continue;
    const bool inserted = line.New;
    const std::optional<TXml> reply = Send(inserted ? "AxInsert" : "AxUpdate", line.SqlText);
    if (!reply) {
      if (!ConflictReloaded) TestFrevoUpdate(row);
      return false;
    }
    // Stored: the line is never sent again, whatever comes of what follows.
    for (TsDesc& desc : line.Descs)
      desc.OrigValue = desc.CurValue;
    line.SqlText.clear();
    if (inserted) TakeInsertedKey(row, *reply);
    TestFrevoUpdate(row);
    if (OnStored) OnStored(Utf8ToCp1252(inserted ? "Frais ajouté" : "Frais enregistré"));
    return StoreTotals();
  }
  return TotalsUnsent ? StoreTotals() : true;
}

void CostGrid::TakeInsertedKey(int Row, TXml reply) {
  TNextGrid& grid = Grid();
  XmlFind(reply, "OutParams");
  const std::string key = ElementText(reply, "NewID");
  LoadingGuard loading(Record);
  // Without a key the row can't be updated or deleted until the record is downloaded again:
  // its edits are refused, never inserted a second time.
  TsLine& line = *LineOfRow(Row);
  line.New = false;
  if (KeyColumn != 0) {
    TsDesc& desc = line.Descs[static_cast<std::size_t>(KeyColumn)];
    desc.OrigValue = desc.CurValue = key;
    grid.SetCellText(KeyColumn, Row, key);
  }
  grid.SetCellText(IconColumn, Row, "0");
  grid.SetCellHint(IconColumn, Row, "pour supprimer ce Frevo");
  for (int c = DateColumn; c <= DescribedColumns; ++c) {
    grid.SetCellFontStyle(c, Row, TFontStyles{});
    grid.SetCellColor(c, Row, clDefault);
  }
  AddNewEntryRow();
}

bool CostGrid::StoreTotals() {
  // The month-end sums are never stored.
  const CostSums stored = SumLines(LinesFrevo, std::nullopt, &TsDesc::OrigValue);
  // The net margin follows the total as the record will store it, to the cent.
  Margins.ShowWithCostTotal(AmountValue(FormatTwoDecimals(stored.Totals[AllTypes])));
  struct Written {
    TsDesc* Row;
    int Page;
    std::string Amount;
  };
  std::vector<Written> written;
  SqlColumns totals;
  auto assign = [&](std::string_view name, const std::string& amount) {
    int page = 0;
    TsDesc* row = Changes.BoundRow(Controls.FindControl(name), page);
    const std::optional<std::string> number = SqlNumber(amount, false);
    if (!row || !number) return;
    totals.Add(row->FieldName, *number);
    written.push_back({row, page, amount});
  };
  for (int kind = 0; kind < TotalKinds; ++kind)
    assign(TotalFields[kind], FormatTwoDecimals(stored.Totals[kind]));
  for (const char* name : {"cTotFrevo", "cMNette"})
    assign(name, Controls.Control<TCustomEdit>(name).Text());
  if (!totals.Empty()) {
    std::string statement;
    try {
      statement =
          totals.Update(SqlTableName(Record.Pages()[0].TableName), "(idVO=" + VehicleId() + ")");
    } catch (const UnwritableValue& problem) {
      Controls.Control<TLabel>("LbDebugInfo0").SetCaption(problem.what());
      statement.clear();
    }
    // The rows are stored already: the totals wait for the next save, which sends them first.
    const bool sent = !statement.empty() && Send("AxUpdate", statement).has_value();
    if (!sent) {
      // After a conflict's reload the totals wait for the rows reloaded.
      TotalsUnsent = true;
      Window.UpdateSaveButton();
      return false;
    }
    TotalsUnsent = false;
    for (const Written& field : written) {
      field.Row->OrigValue = field.Amount;
      if (AmountValue(field.Row->CurValue) == AmountValue(field.Amount))
        field.Row->CurValue = field.Amount;
      Saving.TestPageUpdate(field.Page);
    }
    if (TotalsStored) TotalsStored();
  }
  UpdateCumulFrevo();
  // The record document, which the margins and the next loading of the grid read, is
  // brought up to date; a line still waiting keeps what the user typed instead.
  if (!HasPending()) Window.LoadRecord(Record.CurrentUrl(), CostPage());
  Window.UpdateSaveButton();
  return true;
}

std::string CostGrid::LoadedRowKey(int Row) const {
  const TNextGrid& grid = Grid();
  const std::size_t line = static_cast<std::size_t>(Row) + 1;
  if (KeyColumn == 0 || Row < 0 || Row >= grid.RowCount() || line >= LinesFrevo.size() ||
      grid.CellText(IconColumn, Row) != "0")
    return {};
  return LinesFrevo[line].Descs[static_cast<std::size_t>(KeyColumn)].OrigValue;
}

int CostGrid::RowOfKey(const std::string& Key) const {
  if (Key.empty()) return -1;
  for (int row = 0; row < Grid().RowCount(); ++row)
    if (LoadedRowKey(row) == Key) return row;
  return -1;
}

void CostGrid::ngFrevoBeforeSelect(TControl&, int ACol, int ARow, bool& Accept) {
  std::optional<std::string> iconKey;
  if (ACol == IconColumn) iconKey = LoadedRowKey(ARow);
  bool pending = !HeldDeletes.empty() || TotalsUnsent;
  for (std::size_t i = 1; i < LinesFrevo.size(); ++i)
    if (static_cast<int>(i) != ARow + 1 &&
        (!LinesFrevo[i].SqlText.empty() || !LinesFrevo[i].Unsendable.empty()))
      pending = true;
  if (pending) {
    Accept = Saving.SavePendingBeforeLeaving().Stored;
    if (!Accept && iconKey) iconKey = std::string();
    // The save reloads the grid: the selection goes to the icon the user chose, wherever its
    // row now stands.
    const int moved = iconKey ? RowOfKey(*iconKey) : -1;
    if (Accept && moved >= 0 && moved != ARow) {
      Grid().SetSelected(ACol, moved);
      Accept = false;
    }
  }
  IconSelectionKey = iconKey;
}

void CostGrid::ngFrevoCellClick(TControl&, int ACol, int ARow) {
  TNextGrid& grid = Grid();
  if (ACol != IconColumn) {
    TNxCustomColumn& account = grid.Columns(AccountColumn);
    account.SetEnabled(false);
    account.SetColor(clInactiveCaption);
    return;
  }
  // The row of the icon the selection moved to, whatever a save did to the rows since; the
  // new-entry row carries "1": only a loaded row is deleted.
  if (IconSelectionKey) {
    ARow = RowOfKey(*IconSelectionKey);
    IconSelectionKey.reset();
  }
  if (ARow < 0 || ARow >= grid.RowCount() || grid.CellText(IconColumn, ARow) != "0") return;
  TsLine* line = LineOfRow(ARow);
  if (!line) return;
  std::string statement;
  try {
    statement = "Delete * from " + CostTable() + " where " + KeyCondition(*line);
  } catch (const UnwritableValue& problem) {
    Controls.Control<TLabel>("LbDebugInfo0").SetCaption(problem.what());
    return;
  }
  HeldDeletes.push_back({line->Descs[static_cast<std::size_t>(KeyColumn)].OrigValue, statement});
  Controls.Control<TLabel>("LbDebugInfo1").SetCaption(statement);
  // The row and its line go together: every later row keeps its own line.
  LinesFrevo.erase(LinesFrevo.begin() + ARow + 1);
  grid.DeleteRow(ARow);
  UpdateCumulFrevo();
  Saving.SaveChanges();
}

void CostGrid::Reset() {
  HeldDeletes.clear();
  IconSelectionKey.reset();
  TotalsUnsent = false;
  if (!LinesFrevo.empty()) LinesFrevo.resize(1);
  Grid().ClearRows();
}

TDateTime CostGrid::DeliveryDate() const {
  auto& field = Controls.Control<TCustomEdit>("cDateLivraison");
  std::string text;
  int page = 0;
  if (Changes.BoundRow(field, page)) {
    text = field.Text();
  } else {
    // A vehicle type whose pages do not show the field: the record's own date.
    TXml record = Record.VODoc();
    XmlFind(record, "tVO");
    text = ElementText(record, "DateLivraison");
  }
  return StrToDate(text, ShownDate).value_or(Now());
}

void CostGrid::UpdateCumulFrevo() {
  const CostSums shown = SumLines(LinesFrevo, MonthEndBoundary(DeliveryDate()), &TsDesc::CurValue);
  for (int kind = 0; kind < TotalKinds; ++kind) {
    ShowTotal(TotalFields[kind], shown.Totals[kind]);
    ShowTotal(MonthEndFields[kind], shown.MonthEnd[kind]);
  }
}

void CostGrid::ShowTotal(std::string_view name, double sum) {
  auto& field = Controls.Control<TCustomEdit>(name);
  field.SetText(FormatTwoDecimals(sum));
  // A total stored with the record as the same amount is no change, whatever text shows it
  // (an empty one is 0.00): showing the page must not queue an update. Another amount is stored as
  // its number, 0.00 included, never as NULL.
  int page = 0;
  TsDesc* row = Changes.BoundRow(field, page);
  if (!row) return;
  const std::string stored = std::fabs(AmountValue(row->OrigValue) - sum) < 0.005
                                 ? row->OrigValue
                                 : FormatTwoDecimals(sum);
  if (row->CurValue == stored) return;
  row->CurValue = stored;
  Saving.TestPageUpdate(page);
}

} // namespace orvane
