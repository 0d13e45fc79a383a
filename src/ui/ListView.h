#pragma once
// A list view in report style: columns with caption and width, and items with a caption (the
// first column) and sub-items (the next columns). One item at most is selected, unless
// MultiSelect is set; the focused item is the one the selection last went to. Changing the
// selection, by the user or the program, runs OnSelectItem for each item deselected and then
// for each item selected.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace orvane {

class TListView;

struct TListColumn {
  std::string Caption;
  int Width = 50;
  int Index = 0;
};

class TListItem {
public:
  explicit TListItem(TListView& owner) : Owner_(owner) {}

  const std::string& Caption() const { return Caption_; }
  void SetCaption(std::string caption);
  const std::vector<std::string>& SubItems() const { return SubItems_; }
  void AddSubItem(std::string text);
  // Sub-item index (0 is the second column); throws std::out_of_range past the last one.
  void SetSubItem(int index, std::string text);
  // The text shown in column: the caption for 0, else the sub-item, empty when missing.
  std::string ColumnText(int column) const;

  bool Selected() const { return Selected_; }
  // Position in the list.
  int Index() const;
  TListView& Owner() const { return Owner_; }

  // The program's own value for the item (a file's name in the system's bytes, say); the view
  // does not show it.
  std::string Data;

private:
  friend class TListView;
  TListView& Owner_;
  std::string Caption_;
  std::vector<std::string> SubItems_;
  bool Selected_ = false;
};

enum class TViewStyle { vsList, vsReport };

using TLVSelectItemEvent = std::function<void(TControl& Sender, TListItem& Item, bool Selected)>;
using TLVColumnClickEvent = std::function<void(TControl& Sender, const TListColumn& Column)>;

class TListView : public TControl {
public:
  std::string_view ClassName() const override { return "TListView"; }

  TViewStyle ViewStyle() const { return ViewStyle_; }
  void SetViewStyle(TViewStyle viewStyle);
  bool ShowColumnHeaders() const { return ShowColumnHeaders_; }
  void SetShowColumnHeaders(bool show);
  // Design settings, read when the view is made: selection of whole rows, and a selection
  // that is hidden while the list has no focus.
  bool RowSelect = true;
  bool HideSelection = false;
  // Several items may be selected at once (the view extends the selection with Shift and Ctrl).
  bool MultiSelect = false;

  int ColumnCount() const { return static_cast<int>(Columns_.size()); }
  const TListColumn& Column(int index) const {
    return Columns_.at(static_cast<std::size_t>(index));
  }
  void AddColumn(std::string caption, int width);
  void SetColumnWidth(int index, int width);
  void ClearColumns();

  int ItemCount() const { return static_cast<int>(Items_.size()); }
  TListItem& Item(int index) const { return *Items_.at(static_cast<std::size_t>(index)); }
  TListItem& AddItem(std::string caption, std::vector<std::string> subItems = {});
  // Removes every item; a selected item is deselected first (with its event).
  void ClearItems();

  // The first selected item, or null.
  TListItem* Selected() const;
  // The selected items in list order.
  std::vector<TListItem*> SelectedItems() const;
  // Selects item alone (null: none), deselecting every other one; runs the events.
  void SetSelected(TListItem* item);
  void SelectItem(int index) { SetSelected(&Item(index)); }
  // Selects or deselects item and runs its event when that changes it; without MultiSelect,
  // selecting an item deselects the one selected before.
  void SetItemSelected(TListItem& item, bool selected);
  // Makes exactly the items at indices (ascending) selected: deselections first, then
  // selections, each in list order. What the view calls for the user's selection; focused,
  // when it is an index, is the item the user's click went to, focused before any event runs
  // (a handler can tell it from the other items of a Shift-click).
  void SetSelectedIndices(const std::vector<int>& indices, int focused = -1);
  TListItem* ItemFocused() const { return ItemFocused_; }

  // Reorders the items by compare (negative: a before b), keeping equal items in order. When
  // compare throws, the items keep the order they had.
  void CustomSort(const std::function<int(const TListItem& a, const TListItem& b)>& compare);

  // A click on the header of column index (the view calls it): runs OnColumnClick.
  void ClickColumn(int index);

  TLVSelectItemEvent OnSelectItem;
  TLVColumnClickEvent OnColumnClick;

private:
  friend class TListItem;
  void ItemsChanged() { Changed(TProperty::Items); }

  TViewStyle ViewStyle_ = TViewStyle::vsReport;
  bool ShowColumnHeaders_ = true;
  std::vector<TListColumn> Columns_;
  std::vector<std::unique_ptr<TListItem>> Items_;
  TListItem* ItemFocused_ = nullptr;
  bool KeepFocus_ = false; // while SetSelectedIndices has placed the focus
};

} // namespace orvane
