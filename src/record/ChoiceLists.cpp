#include "record/ChoiceLists.h"

#include "platform/EventLog.h"
#include "record/RecordSession.h"
#include "ui/ComboBox.h"
#include "ui/ListBox.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace orvane {

std::string Delimited(std::string_view text) {
  return ";" + std::string(text) + ";";
}

std::vector<std::string> ListRun(TXml& cursor, std::string_view list, std::string_view match,
                                 std::string_view text, std::string_view filter) {
  XmlFind(cursor, std::string(list) + "S");
  auto matches = [&] { return match.empty() || UpperCase(ElementText(cursor, match)) == filter; };
  bool found = XmlNext(cursor, list) != 0;
  while (found && !matches())
    found = XmlNext(cursor, list) != 0;
  std::vector<std::string> items;
  for (; found && matches(); found = XmlNext(cursor, list) != 0)
    items.push_back(ElementText(cursor, text));
  return items;
}

int IntOr(std::string_view text, int fallback) {
  if (text.starts_with('+')) text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return fallback;
  return value;
}

void ChoiceLists::Reset() {
  MakeKey.clear();
  ModelKey.clear();
  SelIndex = 0;
}

void ChoiceLists::FillComboBox(TNxComboBox& box, ChoiceRow& row) {
  std::string key = UpperCase(row.FieldName);
  Record.EquipCursor() = Record.EquipDoc();
  SelIndex = 1;
  row.ByIndex = row.Kind == ckChoiceByNumber || row.DataType == dtBoolean;
  if (row.Kind == ckChoiceByNumber) {
    WriteLog("value : " + row.Value + " - " + row.FieldName);
    // A record without a VAT mode shows the first mode.
    if (row.FieldName == "ModeTVA" && IntOr(row.Value, 0) == 0) row.Value = "1";
    SelIndex = IntOr(row.Value, 1);
  }
  if (row.DataType == dtBoolean) {
    key = "BOOLEAN";
    SelIndex = UpperCase(row.Value) == "TRUE" ? 2 : 1;
  }
  const bool usedVehicle = Record.TypeSuffix() == "_TVO";
  if (key == "INFOTYPEVERSION") {
    FillChoiceItems(box, row, "VNVersions", "vnModel", "vnVers", ModelKey);
  } else if (key == "INFOMODELE") {
    ModelKey = UpperCase(row.Value);
    if (usedVehicle)
      FillChoiceItems(box, row, "Models", "vMark", "vModel", MakeKey);
    else
      FillChoiceItems(box, row, "VNModels", "vnMark", "vnModel", MakeKey);
  } else if (key == "INFOMARQUE") {
    MakeKey = UpperCase(row.Value);
    if (usedVehicle)
      FillChoiceItems(box, row, "Marks", "", "vMark", "");
    else
      FillChoiceItems(box, row, "VNMarks", "", "vnMark", "");
  } else {
    FillChoiceItems(box, row, "Pars", "type", "text", key);
  }
}

void ChoiceLists::FillChoiceItems(TNxComboBox& box, const ChoiceRow& row, std::string_view list,
                                  std::string_view match, std::string_view text,
                                  const std::string& filter) {
  std::vector<std::string> items = ListRun(Record.EquipCursor(), list, match, text, filter);
  const std::string upperValue = UpperCase(row.Value);
  int chosen = -1;
  // The item number counts from 1; worked out in 64 bits so that the smallest integer the
  // server may send selects nothing instead of overflowing.
  const std::int64_t selected = std::int64_t{SelIndex} - 1;
  for (std::size_t k = 0; k < items.size(); ++k)
    if (UpperCase(items[k]) == upperValue || (row.ByIndex && std::cmp_equal(k, selected)))
      chosen = static_cast<int>(k);
  box.SetItems(std::move(items));
  if (chosen < 0 && row.Kind == ckChoiceByText) {
    // The value still shows when the list does not hold it, an empty value included.
    box.AddItem(row.Value);
    chosen = box.ItemCount() - 1;
  }
  if (chosen >= 0) box.SetItemIndex(chosen);
}

std::string ChoiceLists::FillCodeItems(TListBox& box, const ChoiceRow& row) {
  TXml& cursor = Record.EquipCursor();
  cursor = Record.EquipDoc();
  XmlFind(cursor, row.FieldName + "S");
  const std::string upperValue = UpperCase(row.Value);
  std::string codes;
  for (int k = 0; XmlNext(cursor, row.FieldName) != 0; ++k) {
    const std::string code = ElementText(cursor, "Abbr");
    codes.append(";").append(code);
    box.AddItem(ElementText(cursor, "eText"));
    if (upperValue.find(Delimited(UpperCase(code))) != std::string::npos) box.SetSelected(k, true);
  }
  return codes;
}

} // namespace orvane
