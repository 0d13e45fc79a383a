#include "ui/ListView.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace orvane {

void TListItem::SetCaption(std::string caption) {
  if (caption == Caption_) return;
  Caption_ = std::move(caption);
  Owner_.ItemsChanged();
}

void TListItem::AddSubItem(std::string text) {
  SubItems_.push_back(std::move(text));
  Owner_.ItemsChanged();
}

void TListItem::SetSubItem(int index, std::string text) {
  std::string& subItem = SubItems_.at(static_cast<std::size_t>(index));
  if (subItem == text) return;
  subItem = std::move(text);
  Owner_.ItemsChanged();
}

std::string TListItem::ColumnText(int column) const {
  if (column <= 0) return Caption_;
  auto index = static_cast<std::size_t>(column - 1);
  return index < SubItems_.size() ? SubItems_[index] : std::string();
}

int TListItem::Index() const {
  for (int i = 0; i < Owner_.ItemCount(); ++i)
    if (&Owner_.Item(i) == this) return i;
  return -1;
}

void TListView::SetViewStyle(TViewStyle viewStyle) {
  if (viewStyle == ViewStyle_) return;
  ViewStyle_ = viewStyle;
  Changed(TProperty::Style);
}

void TListView::SetShowColumnHeaders(bool show) {
  if (show == ShowColumnHeaders_) return;
  ShowColumnHeaders_ = show;
  Changed(TProperty::Style);
}

void TListView::AddColumn(std::string caption, int width) {
  Columns_.push_back({std::move(caption), width, ColumnCount()});
  Changed(TProperty::Columns);
}

void TListView::SetColumnWidth(int index, int width) {
  TListColumn& column = Columns_.at(static_cast<std::size_t>(index));
  if (column.Width == width) return;
  column.Width = width;
  Changed(TProperty::Columns);
}

void TListView::ClearColumns() {
  if (Columns_.empty()) return;
  Columns_.clear();
  Changed(TProperty::Columns);
}

TListItem& TListView::AddItem(std::string caption, std::vector<std::string> subItems) {
  auto item = std::make_unique<TListItem>(*this);
  item->Caption_ = std::move(caption);
  item->SubItems_ = std::move(subItems);
  TListItem& added = *item;
  Items_.push_back(std::move(item));
  ItemsChanged();
  return added;
}

void TListView::ClearItems() {
  SetSelected(nullptr);
  ItemFocused_ = nullptr;
  if (Items_.empty()) return;
  Items_.clear();
  ItemsChanged();
}

TListItem* TListView::Selected() const {
  for (const auto& item : Items_)
    if (item->Selected_) return item.get();
  return nullptr;
}

std::vector<TListItem*> TListView::SelectedItems() const {
  std::vector<TListItem*> selected;
  for (const auto& item : Items_)
    if (item->Selected_) selected.push_back(item.get());
  return selected;
}

void TListView::SetSelected(TListItem* item) {
  if (item && &item->Owner_ != this)
    throw std::logic_error("the item does not belong to \"" + Name() + "\"");
  for (TListItem* other : SelectedItems())
    if (other != item) SetItemSelected(*other, false);
  if (item) SetItemSelected(*item, true);
}

void TListView::SetItemSelected(TListItem& item, bool selected) {
  if (&item.Owner_ != this)
    throw std::logic_error("the item does not belong to \"" + Name() + "\"");
  if (item.Selected_ == selected) return;
  if (selected && !MultiSelect)
    if (TListItem* previous = Selected()) SetItemSelected(*previous, false);
  item.Selected_ = selected;
  if (selected && !KeepFocus_) ItemFocused_ = &item;
  Changed(TProperty::Selection);
  if (OnSelectItem) OnSelectItem(*this, item, selected);
}

void TListView::SetSelectedIndices(const std::vector<int>& indices, int focused) {
  std::vector<bool> wanted(Items_.size(), false);
  for (int index : indices)
    wanted.at(static_cast<std::size_t>(index)) = true;
  const bool placesFocus = focused >= 0 && focused < ItemCount();
  if (placesFocus) ItemFocused_ = &Item(focused);
  KeepFocus_ = placesFocus;
  try {
    // A handler may change the list: each step looks the items up again.
    for (std::size_t i = 0; i < wanted.size() && i < Items_.size(); ++i)
      if (!wanted[i] && Items_[i]->Selected_) SetItemSelected(*Items_[i], false);
    for (std::size_t i = 0; i < wanted.size() && i < Items_.size(); ++i)
      if (wanted[i] && !Items_[i]->Selected_) SetItemSelected(*Items_[i], true);
  } catch (...) {
    KeepFocus_ = false;
    throw;
  }
  KeepFocus_ = false;
}

void TListView::CustomSort(
    const std::function<int(const TListItem& a, const TListItem& b)>& compare) {
  // The order is worked out on positions first: a comparison that throws half-way through
  // a sort of the items themselves would leave them shuffled, and may lose one.
  std::vector<std::size_t> order(Items_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return compare(*Items_[a], *Items_[b]) < 0;
  });
  std::vector<std::unique_ptr<TListItem>> sorted;
  sorted.reserve(order.size());
  for (std::size_t index : order)
    sorted.push_back(std::move(Items_[index]));
  Items_ = std::move(sorted);
  ItemsChanged();
}

void TListView::ClickColumn(int index) {
  // A copy: the handler may change the columns.
  TListColumn column = Column(index);
  if (OnColumnClick) OnColumnClick(*this, column);
}

} // namespace orvane
