#include "record/ChangeTracking.h"

#include "platform/Desktop.h"
#include "platform/RegionalSettings.h"
#include "record/RecordSave.h"
#include "record/RecordSession.h"
#include "text/TextTools.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/ListBox.h"

namespace orvane {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

void Refuse(char& Key) {
  Key = '\0';
  CurrentDesktop().Beep();
}

} // namespace

TsDesc* ChangeTracking::BoundRow(const TControl& Sender, int& Page) const {
  const int tag = Sender.Tag();
  if (tag <= 0) return nullptr;
  Page = TagPage(tag);
  if (Page >= PageCount) return nullptr;
  auto& descs = Record.Pages()[static_cast<std::size_t>(Page)].Descs;
  const auto row = static_cast<std::size_t>(TagRow(tag));
  // A form control keeps its tag on a page that the record shown does not describe: it is
  // bound to nothing.
  if (row >= descs.size() || descs[row].Control != &Sender) return nullptr;
  return &descs[row];
}

void ChangeTracking::EditChange(TControl& Sender) {
  int page = 0;
  TsDesc* row = BoundRow(Sender, page);
  if (!row) return;
  const auto* edit = dynamic_cast<const TCustomEdit*>(row->Control);
  if (!edit) return;
  std::string value = edit->Text();
  if (row->DataType == dtDate && value == TNxDatePicker::EmptyMask) value.clear();
  row->CurValue = std::move(value);
  Saving.TestPageUpdate(page);
}

void ChangeTracking::CBoxChange(TControl& Sender) {
  if (Sender.Tag() == 0) return;
  // Filling or clearing a list reports nothing: the row keeps its value.
  const auto* sender = dynamic_cast<const TNxComboBox*>(&Sender);
  if (!sender || sender->ItemCount() == 0) return;
  int page = 0;
  TsDesc* row = BoundRow(Sender, page);
  if (!row || !row->ComboBox) return;
  std::string value;
  if (!row->ByIndex) {
    value = row->ComboBox->Text();
  } else {
    value = std::to_string(row->ComboBox->ItemIndex() + 1);
    if (row->DataType == dtBoolean) value = value == "1" ? "False" : "True";
  }
  row->CurValue = std::move(value);
  Saving.TestPageUpdate(page);
}

void ChangeTracking::LBoxChange(TControl& Sender) {
  int page = 0;
  TsDesc* row = BoundRow(Sender, page);
  if (!row || !row->ListBox) return;
  std::string codes;
  for (int k = 0; k < row->ListBox->ItemCount(); ++k)
    if (row->ListBox->Selected(k)) codes += ";" + ListField(row->CodeList, k + 2);
  if (!codes.empty()) codes += ";";
  row->CurValue = std::move(codes);
  Saving.TestPageUpdate(page);
}

void ChangeTracking::EditNumKeyPress(TControl&, char& Key) {
  // A blank between digit groups ("85 000") is dropped when the value is written.
  if (Key == '\b' || Key == '\r' || Key == '+' || Key == '-' || Key == ' ' || IsDigit(Key)) return;
  Refuse(Key);
}

void ChangeTracking::EditRealKeyPress(TControl& Sender, char& Key) {
  if (static_cast<unsigned char>(Key) < 32 || Key == '+' || Key == '-' || Key == ' ' ||
      IsDigit(Key))
    return;
  // Either mark is the decimal separator, whatever the regional one: the pages show reals with
  // "." while users type the one their keyboard gives. A field holds one decimal point.
  if (Key != ',' && Key != '.' && Key != Regional().DecimalSeparator) return Refuse(Key);
  const auto* edit = dynamic_cast<const TCustomEdit*>(&Sender);
  if (edit && edit->Text().find_first_of(std::string{',', '.', Regional().DecimalSeparator}) !=
                  std::string::npos)
    Refuse(Key);
}

void ChangeTracking::ValueToSql(int Page, int Row, std::string& Column, std::string& Value) const {
  const TsDesc& row =
      Record.Pages().at(static_cast<std::size_t>(Page)).Descs.at(static_cast<std::size_t>(Row));
  Column = row.FieldName;
  Value = row.CurValue.empty() ? "NULL" : SqlFieldValue(row, row.CurValue);
}

std::string ChangeTracking::KeyCondition(int Page, int Row) const {
  const TsDesc& row =
      Record.Pages().at(static_cast<std::size_t>(Page)).Descs.at(static_cast<std::size_t>(Row));
  if (row.OrigValue.empty()) return "isNull(" + row.FieldName + ")";
  return row.FieldName + "=" + SqlFieldValue(row, row.OrigValue);
}

} // namespace orvane
