#include "ui/ListBox.h"

#include <algorithm>
#include <stdexcept>

namespace orvane {

void TListBox::AddItem(std::string item) {
  Items_.push_back(std::move(item));
  Selected_.push_back(false);
  Changed(TProperty::Items);
}

void TListBox::ClearItems() {
  if (Items_.empty()) return;
  Items_.clear();
  Selected_.clear();
  ItemIndex_ = -1;
  Changed(TProperty::Items);
}

void TListBox::CheckIndex(int index) const {
  if (index < 0 || index >= ItemCount())
    throw std::out_of_range("item " + std::to_string(index) + " out of range for \"" + Name() +
                            "\" (" + std::to_string(ItemCount()) + " items)");
}

bool TListBox::Selected(int index) const {
  CheckIndex(index);
  return Selected_[static_cast<std::size_t>(index)];
}

void TListBox::SetSelected(int index, bool selected) {
  CheckIndex(index);
  if (Selected_[static_cast<std::size_t>(index)] == selected) return;
  if (selected && !MultiSelect_) std::fill(Selected_.begin(), Selected_.end(), false);
  Selected_[static_cast<std::size_t>(index)] = selected;
  Changed(TProperty::Selection);
}

int TListBox::SelCount() const {
  return static_cast<int>(std::count(Selected_.begin(), Selected_.end(), true));
}

void TListBox::SetMultiSelect(bool multiSelect) {
  if (multiSelect == MultiSelect_) return;
  MultiSelect_ = multiSelect;
  Changed(TProperty::Style);
}

void TListBox::SetItemHeight(int itemHeight) {
  if (itemHeight == ItemHeight_) return;
  ItemHeight_ = itemHeight;
  Changed(TProperty::Style);
}

void TListBox::ClickItem(int index) {
  CheckIndex(index);
  ItemIndex_ = index;
  SetSelected(index, MultiSelect_ ? !Selected(index) : true);
  Click();
}

} // namespace orvane
