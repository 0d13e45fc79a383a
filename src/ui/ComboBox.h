#pragma once
// A combo box: an item list, the chosen item and the text shown. As a read-only list
// (csDropDownList) the text is always the chosen item's, or empty with no item chosen; as an
// editable box (csDropDown) the text may be anything, and the chosen item is the first one
// equal to it.
//
// Text and item index change together, and OnChange fires once for each change of either:
// - SetItemIndex(i) chooses item i (-1: none) and shows its text;
// - SetText(t) shows t and chooses the first item equal to t (exact comparison); a read-only
//   list with no such item shows the empty text and chooses none;
// - SetItems and ClearItems replace the list and choose none: the text becomes empty in both
//   styles (the edit part of the box is reset with its list);
// - AddItem appends an item and keeps the choice and the text.
#include <string>
#include <vector>

#include "ui/Edit.h"

namespace orvane {

enum class TComboBoxStyle { csDropDown, csDropDownList };

class TNxComboBox : public TCustomEdit {
public:
  std::string_view ClassName() const override { return "TNxComboBox"; }

  TComboBoxStyle Style() const { return Style_; }
  void SetStyle(TComboBoxStyle style);

  const std::vector<std::string>& Items() const { return Items_; }
  int ItemCount() const { return static_cast<int>(Items_.size()); }
  void SetItems(std::vector<std::string> items);
  void ClearItems() { SetItems({}); }
  void AddItem(std::string item);
  // The position of the first item equal to text, or -1.
  int IndexOf(std::string_view text) const;

  int ItemIndex() const { return ItemIndex_; }
  // Throws std::out_of_range for an index below -1 or past the last item.
  void SetItemIndex(int index);

  void SetText(std::string text) override;

private:
  // Applies a new (text, index) pair; fires OnChange once when either differs.
  void Choose(std::string text, int index);

  TComboBoxStyle Style_ = TComboBoxStyle::csDropDownList;
  std::vector<std::string> Items_;
  int ItemIndex_ = -1;
};

} // namespace orvane
