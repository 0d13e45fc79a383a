#pragma once
// A grid with typed columns. Every cell holds a value (as text), a hint, a font style and a
// background colour. Events:
// - OnChange(col, row) after a cell's value changed, by the user or the program; setting the
//   same value fires nothing. A new row takes each column's default value as the value of its
//   cell, which fires OnChange for every non-empty default.
// - OnBeforeSelect(col, row, Accept) before the user's selection moves to another cell; the
//   handler may refuse by clearing Accept.
// - OnCellClick(col, row) after the user clicked a cell.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/ComboBox.h"
#include "ui/Control.h"
#include "ui/Image.h"

namespace orvane {

class TNextGrid;

class TNxCustomColumn {
public:
  explicit TNxCustomColumn(TNextGrid& grid) : Grid_(grid) {}
  virtual ~TNxCustomColumn() = default;
  TNxCustomColumn(const TNxCustomColumn&) = delete;
  TNxCustomColumn& operator=(const TNxCustomColumn&) = delete;

  virtual std::string_view ClassName() const = 0;
  TNextGrid& Grid() const { return Grid_; }
  // Position among the grid's columns.
  int Index() const;

  const std::string& Name() const { return Name_; }
  void SetName(std::string name);
  const std::string& Caption() const { return Caption_; }
  void SetCaption(std::string caption);
  int Width() const { return Width_; }
  void SetWidth(int width);
  bool Visible() const { return Visible_; }
  void SetVisible(bool visible);
  // A disabled column shows its cells greyed and takes no edit.
  bool Enabled() const { return Enabled_; }
  void SetEnabled(bool enabled);
  // Whether the user may edit its cells (the column's editing option).
  bool Editing() const { return Editing_; }
  void SetEditing(bool editing);
  // Background of the column's cells; clDefault leaves the grid's.
  TColor Color() const { return Color_; }
  void SetColor(TColor color);
  // The value a new row's cell takes.
  const std::string& DefaultValue() const { return DefaultValue_; }
  void SetDefaultValue(std::string value);

  // Appearance kept for the view; changing them after the columns are shown is not followed.
  bool FixedSize = false;
  bool Sortable = true;

protected:
  void Changed();

private:
  TNextGrid& Grid_;
  std::string Name_;
  std::string Caption_;
  int Width_ = 75;
  bool Visible_ = true;
  bool Enabled_ = true;
  bool Editing_ = false;
  TColor Color_ = clDefault;
  std::string DefaultValue_;
};

// Shows picture number "cell value" of Images.
class TNxImageColumn : public TNxCustomColumn {
public:
  using TNxCustomColumn::TNxCustomColumn;
  std::string_view ClassName() const override { return "TNxImageColumn"; }
  TImageList* Images = nullptr;
};

class TNxTextColumn : public TNxCustomColumn {
public:
  using TNxCustomColumn::TNxCustomColumn;
  std::string_view ClassName() const override { return "TNxTextColumn"; }
};

// Dates "dd/mm/yyyy".
class TNxDateColumn : public TNxCustomColumn {
public:
  using TNxCustomColumn::TNxCustomColumn;
  std::string_view ClassName() const override { return "TNxDateColumn"; }
  std::string NoneCaption = "Aucune";
  std::string TodayCaption = "Aujourd'hui";
};

// A choice from an item list: a drop-down list, or free text with a list (csDropDown).
class TNxComboBoxColumn : public TNxCustomColumn {
public:
  using TNxCustomColumn::TNxCustomColumn;
  std::string_view ClassName() const override { return "TNxComboBoxColumn"; }
  const std::vector<std::string>& Items() const { return Items_; }
  void AddItem(std::string item);
  void ClearItems();
  TComboBoxStyle Style = TComboBoxStyle::csDropDown;

private:
  std::vector<std::string> Items_;
};

class TNxNumberColumn : public TNxCustomColumn {
public:
  using TNxCustomColumn::TNxCustomColumn;
  std::string_view ClassName() const override { return "TNxNumberColumn"; }
  std::string FormatMask;
  int Precision = 0;
  double Increment = 1;
};

struct TNxCell {
  std::string Value;
  std::string Hint;
  TFontStyles FontStyle = 0;
  TColor Color = clDefault;
};

using TNxCellEvent = std::function<void(TControl& Sender, int ACol, int ARow)>;
using TNxBeforeSelectEvent =
    std::function<void(TControl& Sender, int ACol, int ARow, bool& Accept)>;

class TNextGrid : public TControl {
public:
  std::string_view ClassName() const override { return "TNextGrid"; }

  // Appends a column of kind T; rows that exist get an empty cell in it.
  template <class T> T& AddColumn(std::string name) {
    auto column = std::make_unique<T>(*this);
    T& added = *column;
    added.SetName(std::move(name));
    AdoptColumn(std::move(column));
    return added;
  }
  int ColumnCount() const { return static_cast<int>(Columns_.size()); }
  // Throws std::out_of_range.
  TNxCustomColumn& Columns(int index) const;
  TNxCustomColumn* FindColumn(std::string_view name) const;

  int RowCount() const { return static_cast<int>(Rows_.size()); }
  // Appends a row and returns its index; its cells take the columns' default values.
  int AddRow();
  // Removes a row; the following rows move up by one.
  void DeleteRow(int row);
  void ClearRows();

  // Cell access; throws std::out_of_range outside the grid.
  const TNxCell& Cell(int col, int row) const;
  const std::string& CellText(int col, int row) const { return Cell(col, row).Value; }
  // The value read as a decimal integer, 0 when it is not one.
  int CellAsInteger(int col, int row) const;
  void SetCellText(int col, int row, std::string value);
  void SetCellHint(int col, int row, std::string hint);
  void SetCellFontStyle(int col, int row, TFontStyles style);
  void SetCellColor(int col, int row, TColor color);

  // The selected cell, -1 when none.
  int SelectedColumn() const { return SelectedColumn_; }
  int SelectedRow() const { return SelectedRow_; }
  // The program's selection: no event.
  void SetSelected(int col, int row);
  // The user's selection: OnBeforeSelect, then the move when accepted. Returns whether the
  // selection is now on (col, row).
  bool SelectCellByUser(int col, int row);
  // The user clicked a cell: runs OnCellClick.
  void ClickCell(int col, int row);

  int RowHeight() const { return RowHeight_; }
  void SetRowHeight(int rowHeight);
  TColor SelectionColor() const { return SelectionColor_; }
  void SetSelectionColor(TColor color);
  TColor GridLinesColor() const { return GridLinesColor_; }
  void SetGridLinesColor(TColor color);

  TNxCellEvent OnChange;
  TNxBeforeSelectEvent OnBeforeSelect;
  TNxCellEvent OnCellClick;

private:
  friend class TNxCustomColumn;
  void AdoptColumn(std::unique_ptr<TNxCustomColumn> column);
  void ColumnChanged() { Changed(TProperty::Columns); }
  TNxCell& MutableCell(int col, int row);
  void CellChanged(int col, int row);

  std::vector<std::unique_ptr<TNxCustomColumn>> Columns_;
  std::vector<std::vector<TNxCell>> Rows_;
  int SelectedColumn_ = -1;
  int SelectedRow_ = -1;
  int RowHeight_ = 18;
  TColor SelectionColor_ = clHighlight;
  TColor GridLinesColor_ = clBtnFace;
};

} // namespace orvane
