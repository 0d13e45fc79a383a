#include "ui/ComboBox.h"

#include <algorithm>
#include <stdexcept>

namespace orvane {

void TNxComboBox::SetStyle(TComboBoxStyle style) {
  if (style == Style_) return;
  Style_ = style;
  Changed(TProperty::Style);
}

void TNxComboBox::SetItems(std::vector<std::string> items) {
  // Clearing the text first lets the change handler still see the old list.
  Choose({}, -1);
  Items_ = std::move(items);
  Changed(TProperty::Items);
}

void TNxComboBox::AddItem(std::string item) {
  Items_.push_back(std::move(item));
  Changed(TProperty::Items);
}

int TNxComboBox::IndexOf(std::string_view text) const {
  auto found = std::find(Items_.begin(), Items_.end(), text);
  return found == Items_.end() ? -1 : static_cast<int>(found - Items_.begin());
}

void TNxComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= ItemCount())
    throw std::out_of_range("item index " + std::to_string(index) + " out of range for \"" +
                            Name() + "\" (" + std::to_string(ItemCount()) + " items)");
  Choose(index < 0 ? std::string() : Items_[static_cast<std::size_t>(index)], index);
}

void TNxComboBox::SetText(std::string text) {
  int index = IndexOf(text);
  if (index < 0 && Style_ == TComboBoxStyle::csDropDownList) text.clear();
  Choose(std::move(text), index);
}

void TNxComboBox::Choose(std::string text, int index) {
  bool indexChanged = index != ItemIndex_;
  ItemIndex_ = index;
  if (indexChanged) Changed(TProperty::ItemIndex);
  bool textChanged = StoreText(std::move(text));
  if (indexChanged || textChanged) FireChange();
}

} // namespace orvane
