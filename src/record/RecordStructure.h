#pragma once
// The in-memory description of a record's pages, built from the structure document: one
// TsPage per page and one TsDesc per field row, with the codes the document uses.
//
// The records refer to controls but own none: the form owns every control, those the builder
// creates included. A control the builder destroys is cleared from every record first.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

class TControl;
class TTabSheet;
class TNxComboBox;
class TListBox;
class TJvXPButton;
class TLabel;

// "tControl" codes of a field row.
enum ControlKindCode : std::int32_t {
  ckButton = 104,
  ckTextControl = 109,
  ckCodeList = 110,
  ckChoiceByText = 111,
  ckChoiceByNumber = 112,
  ckOtherDisplay = 120,
};

// "tInfo" codes of a field row.
enum DataTypeCode : std::int32_t {
  dtDate = 1,
  dtText = 2,
  dtBoolean = 3,
  dtInteger = 4,
  dtReal = 5,
};

struct TsDesc {
  std::int32_t ControlKind = 0;
  std::int32_t DataType = 0;
  std::string FieldName;
  std::string OrigValue;
  std::string CurValue;
  // What the field showed before the user's first edit (a new record's default): a new record
  // none of whose fields differs from it has nothing to store.
  std::string ShownValue;
  // Code-list rows: the item codes in list order, each preceded by ";".
  std::string CodeList;
  bool ByIndex = false;
  bool Required = false;
  TControl* Control = nullptr;
  TNxComboBox* ComboBox = nullptr;
  TListBox* ListBox = nullptr;
  TJvXPButton* Button = nullptr;
  TLabel* FieldLabel = nullptr;
  bool Built = false;
};

struct TsPage {
  std::int32_t PageIndex = -1;
  std::string RowKey;
  std::string TableName;
  TTabSheet* Sheet = nullptr;
  std::vector<TsDesc> Descs;
  std::string SqlText;
  std::string NamePrefix;
  bool Active = false;
};

// Page 0 is the record-level row (the table the record pages write to); pages 1 to 6 are the
// tab sheets Sheet01 to Sheet06.
constexpr int PageCount = 7;
using TsPages = std::array<TsPage, PageCount>;

// The tag the builder gives every control and label it binds: (page - 1) * 10000 + row.
constexpr int BindingTag(int page, int row) {
  return (page - 1) * 10000 + row;
}
constexpr int TagPage(int tag) {
  return tag / 10000 + 1;
}
constexpr int TagRow(int tag) {
  return tag % 10000;
}

} // namespace orvane
