#pragma once
// A list box with one selected flag per item. With MultiSelect a click on an item toggles its
// flag (no Shift or Ctrl needed); without it a click selects that item alone. A click, by the
// user or the program through ClickItem, runs OnClick after the selection changed.
#include <string>
#include <vector>

#include "ui/Control.h"

namespace orvane {

class TListBox : public TControl {
public:
  std::string_view ClassName() const override { return "TListBox"; }

  const std::vector<std::string>& Items() const { return Items_; }
  int ItemCount() const { return static_cast<int>(Items_.size()); }
  void AddItem(std::string item);
  // Removes every item (and its selection).
  void ClearItems();

  // Throws std::out_of_range for an index outside the items.
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;

  bool MultiSelect() const { return MultiSelect_; }
  void SetMultiSelect(bool multiSelect);
  int ItemHeight() const { return ItemHeight_; }
  void SetItemHeight(int itemHeight);

  // The item the last click went to, -1 for none.
  int ItemIndex() const { return ItemIndex_; }

  // A click on item index: toggles (MultiSelect) or selects it, then runs OnClick.
  void ClickItem(int index);

private:
  void CheckIndex(int index) const;

  std::vector<std::string> Items_;
  std::vector<bool> Selected_;
  bool MultiSelect_ = false;
  int ItemHeight_ = 13;
  int ItemIndex_ = -1;
};

} // namespace orvane
