#pragma once
// The choice and code lists of one build: fills a field's combo box or list box from the
// lists of the equipment document and selects the record's value in it.
//
// Each fill walks a fresh copy of EquipDoc in EquipCursor, once over the list it reads. The make
// row passes its make (MakeKey) to the model row that follows it, and the model row its model
// (ModelKey) to the version row, so these keys live from row to row within one build.
#include "text/TagReader.h"
#include "text/TextTools.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class RecordSession;
class TNxComboBox;
class TListBox;

// text between two ";", as an item is looked for in a ";"-separated list.
std::string Delimited(std::string_view text);
// The text elements of the first unbroken run of items list (below list + "S") whose match
// element, upper-cased, equals filter, every item counting when match is empty; walks cursor.
std::vector<std::string> ListRun(TXml& cursor, std::string_view list, std::string_view match,
                                 std::string_view text, std::string_view filter);
// text as a decimal integer ("+" or "-" allowed in front), or fallback when it is empty, not a
// number or out of range.
int IntOr(std::string_view text, int fallback);

// What a fill needs of the field row being built.
struct ChoiceRow {
  std::string FieldName;
  std::string Value;
  int Kind = 0;
  int DataType = 0;
  // The value is the item's 1-based number (choice by number, or a boolean).
  bool ByIndex = false;
};

class ChoiceLists {
public:
  explicit ChoiceLists(RecordSession& record) : Record(record) {}

  // Starts a build: no make, no model.
  void Reset();

  // Fills the combo box of a choice row (kinds 111 and 112) from the list its field name
  // selects, and chooses the row's value. Sets row.ByIndex.
  void FillComboBox(TNxComboBox& box, ChoiceRow& row);
  // Adds the items of list whose match element, upper-cased, equals filter (every item when
  // match is empty), taking the first run of such items, and chooses the row's value among
  // them; a choice by text whose value is not listed shows it as an extra last item.
  void FillChoiceItems(TNxComboBox& box, const ChoiceRow& row, std::string_view list,
                       std::string_view match, std::string_view text, const std::string& filter);

  // Fills the list box of a code-list row with the items of the list named after the field,
  // selecting those whose code the value holds; returns the codes, each after a ";".
  std::string FillCodeItems(TListBox& box, const ChoiceRow& row);

  std::string MakeKey;
  std::string ModelKey;
  int SelIndex = 0;

private:
  RecordSession& Record;
};

} // namespace orvane
