#include "ui/NextGrid.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace orvane {

int TNxCustomColumn::Index() const {
  for (int i = 0; i < Grid_.ColumnCount(); ++i)
    if (&Grid_.Columns(i) == this) return i;
  return -1;
}

void TNxCustomColumn::Changed() {
  Grid_.ColumnChanged();
}

void TNxCustomColumn::SetName(std::string name) {
  if (name == Name_) return;
  Name_ = std::move(name);
  Changed();
}

void TNxCustomColumn::SetCaption(std::string caption) {
  if (caption == Caption_) return;
  Caption_ = std::move(caption);
  Changed();
}

void TNxCustomColumn::SetWidth(int width) {
  if (width == Width_) return;
  Width_ = width;
  Changed();
}

void TNxCustomColumn::SetVisible(bool visible) {
  if (visible == Visible_) return;
  Visible_ = visible;
  Changed();
}

void TNxCustomColumn::SetEnabled(bool enabled) {
  if (enabled == Enabled_) return;
  Enabled_ = enabled;
  Changed();
}

void TNxCustomColumn::SetEditing(bool editing) {
  if (editing == Editing_) return;
  Editing_ = editing;
  Changed();
}

void TNxCustomColumn::SetColor(TColor color) {
  if (color == Color_) return;
  Color_ = color;
  Changed();
}

void TNxCustomColumn::SetDefaultValue(std::string value) {
  if (value == DefaultValue_) return;
  DefaultValue_ = std::move(value);
  Changed();
}

void TNxComboBoxColumn::AddItem(std::string item) {
  Items_.push_back(std::move(item));
  Changed();
}

void TNxComboBoxColumn::ClearItems() {
  if (Items_.empty()) return;
  Items_.clear();
  Changed();
}

void TNextGrid::AdoptColumn(std::unique_ptr<TNxCustomColumn> column) {
  for (auto& cells : Rows_)
    cells.push_back({column->DefaultValue(), {}, 0, clDefault});
  Columns_.push_back(std::move(column));
  ColumnChanged();
}

TNxCustomColumn& TNextGrid::Columns(int index) const {
  if (index < 0 || index >= ColumnCount())
    throw std::out_of_range("column " + std::to_string(index) + " out of range for \"" + Name() +
                            "\"");
  return *Columns_[static_cast<std::size_t>(index)];
}

TNxCustomColumn* TNextGrid::FindColumn(std::string_view name) const {
  for (const auto& column : Columns_)
    if (column->Name() == name) return column.get();
  return nullptr;
}

int TNextGrid::AddRow() {
  Rows_.emplace_back(Columns_.size());
  int row = RowCount() - 1;
  Changed(TProperty::Rows);
  for (int col = 0; col < ColumnCount(); ++col)
    SetCellText(col, row, Columns(col).DefaultValue());
  return row;
}

void TNextGrid::DeleteRow(int row) {
  if (row < 0 || row >= RowCount())
    throw std::out_of_range("row " + std::to_string(row) + " out of range for \"" + Name() + "\"");
  Rows_.erase(Rows_.begin() + row);
  if (SelectedRow_ == row)
    SelectedRow_ = SelectedColumn_ = -1;
  else if (SelectedRow_ > row)
    --SelectedRow_;
  Changed(TProperty::Rows);
}

void TNextGrid::ClearRows() {
  if (Rows_.empty()) return;
  Rows_.clear();
  SelectedRow_ = SelectedColumn_ = -1;
  Changed(TProperty::Rows);
}

const TNxCell& TNextGrid::Cell(int col, int row) const {
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColumnCount())
    throw std::out_of_range("cell (" + std::to_string(col) + ", " + std::to_string(row) +
                            ") out of range for \"" + Name() + "\"");
  return Rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

TNxCell& TNextGrid::MutableCell(int col, int row) {
  return const_cast<TNxCell&>(Cell(col, row));
}

int TNextGrid::CellAsInteger(int col, int row) const {
  const std::string& text = CellText(col, row);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void TNextGrid::CellChanged(int col, int row) {
  if (Observer()) Observer()->CellChanged(*this, col, row);
}

void TNextGrid::SetCellText(int col, int row, std::string value) {
  TNxCell& cell = MutableCell(col, row);
  if (cell.Value == value) return;
  cell.Value = std::move(value);
  CellChanged(col, row);
  if (OnChange) OnChange(*this, col, row);
}

void TNextGrid::SetCellHint(int col, int row, std::string hint) {
  TNxCell& cell = MutableCell(col, row);
  if (cell.Hint == hint) return;
  cell.Hint = std::move(hint);
  CellChanged(col, row);
}

void TNextGrid::SetCellFontStyle(int col, int row, TFontStyles style) {
  TNxCell& cell = MutableCell(col, row);
  if (cell.FontStyle == style) return;
  cell.FontStyle = style;
  CellChanged(col, row);
}

void TNextGrid::SetCellColor(int col, int row, TColor color) {
  TNxCell& cell = MutableCell(col, row);
  if (cell.Color == color) return;
  cell.Color = color;
  CellChanged(col, row);
}

void TNextGrid::SetSelected(int col, int row) {
  if (col != -1 || row != -1) Cell(col, row);
  if (col == SelectedColumn_ && row == SelectedRow_) return;
  SelectedColumn_ = col;
  SelectedRow_ = row;
  Changed(TProperty::Selection);
}

bool TNextGrid::SelectCellByUser(int col, int row) {
  Cell(col, row);
  if (col == SelectedColumn_ && row == SelectedRow_) return true;
  bool accept = true;
  if (OnBeforeSelect) OnBeforeSelect(*this, col, row, accept);
  if (!accept) {
    // The view may already show the new cell: have it show the selection again.
    Changed(TProperty::Selection);
    return false;
  }
  // The handler may have changed the rows (a save reloads the grid).
  if (row >= RowCount() || col >= ColumnCount()) return false;
  SetSelected(col, row);
  return true;
}

void TNextGrid::ClickCell(int col, int row) {
  Cell(col, row);
  if (OnCellClick) OnCellClick(*this, col, row);
}

void TNextGrid::SetRowHeight(int rowHeight) {
  if (rowHeight == RowHeight_) return;
  RowHeight_ = rowHeight;
  Changed(TProperty::Style);
}

void TNextGrid::SetSelectionColor(TColor color) {
  if (color == SelectionColor_) return;
  SelectionColor_ = color;
  Changed(TProperty::Style);
}

void TNextGrid::SetGridLinesColor(TColor color) {
  if (color == GridLinesColor_) return;
  GridLinesColor_ = color;
  Changed(TProperty::Style);
}

} // namespace orvane
