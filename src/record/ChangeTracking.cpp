#include "record/ChangeTracking.h"

#include "form/TAxOrvane.h"
#include "platform/DateTime.h"
#include "platform/Desktop.h"
#include "platform/RegionalSettings.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cctype>

namespace orvane {
namespace {

// The pages show and take dates in this order, whatever the regional format says.
constexpr std::string_view ShownDate = "dd/mm/yyyy";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string Trimmed(const std::string& text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  auto first = std::find_if_not(text.begin(), text.end(), blank);
  auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

bool IsInteger(const std::string& text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), IsDigit);
}

// A number field's text as the statement writes it: the server's dialect takes "." as the
// decimal point, while the field may hold the regional separator.
std::string SqlNumber(const TsDesc& row) {
  const std::string text = Trimmed(row.CurValue);
  const bool valid =
      row.DataType == dtInteger ? IsInteger(text) : StrToFloatAnySeparator(text).has_value();
  if (!valid)
    throw UnwritableValue(Utf8ToCp1252("La valeur \"") + row.CurValue +
                          Utf8ToCp1252("\" du champ ") + row.FieldName +
                          Utf8ToCp1252(" n'est pas un nombre : la modification n'est pas "
                                       "enregistrée."));
  std::string number = text;
  std::replace(number.begin(), number.end(), ',', '.');
  return number;
}

void Refuse(char& Key) {
  Key = '\0';
  CurrentDesktop().Beep();
}

} // namespace

TsDesc* ChangeTracking::BoundRow(const TControl& Sender, int& Page) const {
  const int tag = Sender.Tag();
  if (tag == 0) return nullptr;
  Page = TagPage(tag);
  return &Form.Pages.at(static_cast<std::size_t>(Page))
              .Descs.at(static_cast<std::size_t>(TagRow(tag)));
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
  Form.Saving.TestPageUpdate(page);
}

void ChangeTracking::CBoxChange(TControl& Sender) {
  if (Sender.Tag() == 0) return;
  // Filling or clearing a list reports nothing: the row keeps its value.
  const auto* sender = dynamic_cast<const TNxComboBox*>(&Sender);
  if (!sender || sender->ItemCount() == 0) return;
  int page = 0;
  TsDesc* row = BoundRow(Sender, page);
  if (!row->ComboBox) return;
  std::string value;
  if (!row->ByIndex) {
    value = row->ComboBox->Text();
  } else {
    value = std::to_string(row->ComboBox->ItemIndex() + 1);
    if (row->DataType == dtBoolean) value = value == "1" ? "False" : "True";
  }
  row->CurValue = std::move(value);
  Form.Saving.TestPageUpdate(page);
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
  Form.Saving.TestPageUpdate(page);
}

void ChangeTracking::EditNumKeyPress(TControl&, char& Key) {
  if (Key == '\b' || Key == '\r' || Key == '+' || Key == '-' || IsDigit(Key)) return;
  Refuse(Key);
}

void ChangeTracking::EditRealKeyPress(TControl& Sender, char& Key) {
  const char separator = Regional().DecimalSeparator;
  if (static_cast<unsigned char>(Key) < 32 || Key == '+' || Key == '-' || IsDigit(Key)) return;
  if (Key != separator) return Refuse(Key);
  // The pages show reals with "." while the user types the regional separator: either one
  // already in the text is the field's decimal point.
  const auto* edit = dynamic_cast<const TCustomEdit*>(&Sender);
  if (edit && edit->Text().find_first_of(std::string{separator, '.'}) != std::string::npos)
    Refuse(Key);
}

std::string ChangeTracking::DateToSql(const std::string& date) const {
  const std::optional<TDateTime> day = StrToDate(date, ShownDate);
  if (!day || *day == 0) return "NULL";
  return "#" + FormatDateTime("mm/dd/yyyy", *day) + "#";
}

std::string ChangeTracking::QuotedText(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

void ChangeTracking::ValueToSql(int Page, int Row, std::string& Column, std::string& Value) const {
  const TsDesc& row =
      Form.Pages.at(static_cast<std::size_t>(Page)).Descs.at(static_cast<std::size_t>(Row));
  Column = row.FieldName;
  if (row.CurValue.empty())
    Value = "NULL";
  else if (row.DataType == dtDate)
    Value = DateToSql(row.CurValue);
  else if (row.DataType == dtText)
    Value = QuotedText(row.CurValue);
  else if (row.DataType == dtInteger || row.DataType == dtReal)
    Value = SqlNumber(row);
  else
    Value = row.CurValue;
}

std::string ChangeTracking::KeyCondition(int Page, int Row) const {
  const TsDesc& row =
      Form.Pages.at(static_cast<std::size_t>(Page)).Descs.at(static_cast<std::size_t>(Row));
  if (row.OrigValue.empty()) return "isNull(" + row.FieldName + ")";
  if (row.DataType == dtDate) return row.FieldName + "=" + DateToSql(row.OrigValue);
  if (row.DataType == dtText) return row.FieldName + "=" + QuotedText(row.OrigValue);
  return row.FieldName + "=" + row.OrigValue;
}

} // namespace orvane
