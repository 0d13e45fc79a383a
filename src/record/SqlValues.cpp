#include "record/SqlValues.h"

#include "platform/DateTime.h"
#include "platform/RegionalSettings.h"
#include "record/RecordStructure.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"

#include <algorithm>

namespace orvane {
namespace {

// The pages show and take dates in this order, whatever the regional format says.
constexpr std::string_view ShownDate = "dd/mm/yyyy";

std::string_view Trimmed(std::string_view text) {
  const auto blank = text.find_first_not_of(" \t");
  if (blank == std::string_view::npos) return {};
  return text.substr(blank, text.find_last_not_of(" \t") - blank + 1);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsInteger(std::string_view digits) {
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), IsDigit);
}

[[noreturn]] void ThrowUnwritable(const TsDesc& field, const std::string& value,
                                  const char* because) {
  throw UnwritableValue(Utf8ToCp1252("La valeur \"") + value + Utf8ToCp1252("\" du champ ") +
                        field.FieldName + Utf8ToCp1252(because) +
                        Utf8ToCp1252(" : la modification n'est pas enregistrée."));
}

} // namespace

std::string SqlText(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

std::optional<std::string> SqlDate(std::string_view shownDate) {
  const std::optional<TDateTime> day = StrToDate(shownDate, ShownDate);
  if (!day) return std::nullopt;
  return "#" + FormatDateTime("mm/dd/yyyy", *day) + "#";
}

std::optional<std::string> SqlNumber(std::string_view text, bool integer) {
  std::string number = WithoutDigitGroupBlanks(Trimmed(text));
  if (integer ? !IsInteger(number) : !StrToFloatAnySeparator(number)) return std::nullopt;
  std::replace(number.begin(), number.end(), ',', '.');
  return number;
}

std::optional<std::string> SqlBoolean(std::string_view text) {
  const std::string word = UpperCase(std::string(Trimmed(text)));
  if (word == "TRUE") return "True";
  if (word == "FALSE") return "False";
  return std::nullopt;
}

std::string SqlFieldValue(const TsDesc& field, const std::string& value) {
  switch (field.DataType) {
  case dtDate:
    if (auto date = SqlDate(value)) return *date;
    ThrowUnwritable(field, value, " n'est pas une date");
  case dtInteger:
  case dtReal:
    if (auto number = SqlNumber(value, field.DataType == dtInteger)) return *number;
    ThrowUnwritable(field, value, " n'est pas un nombre");
  case dtBoolean:
    if (auto boolean = SqlBoolean(value)) return *boolean;
    ThrowUnwritable(field, value, " n'est ni True ni False");
  default:
    return SqlText(value);
  }
}

std::string SqlTableName(std::string table) {
  if (table.find(' ') == std::string::npos) return table;
  return "[" + table + "]";
}

void SqlColumns::Add(const std::string& column, const std::string& value) {
  const std::string_view comma = Names.empty() ? "" : ",";
  Names += std::string(comma) + column;
  Values += std::string(comma) + value;
  Assignments += std::string(comma) + column + "=" + value;
}

std::string SqlColumns::Insert(std::string_view table, std::string_view fixedColumns,
                               std::string_view fixedValues) const {
  return "Insert into " + std::string(table) + " (" + Names + std::string(fixedColumns) +
         ") Values (" + Values + std::string(fixedValues) + ")";
}

std::string SqlColumns::Update(std::string_view table, std::string_view condition) const {
  return "Update " + std::string(table) + " set " + Assignments + " where " +
         std::string(condition);
}

} // namespace orvane
