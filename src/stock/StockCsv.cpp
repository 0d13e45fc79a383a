#include "stock/StockCsv.h"

#include "text/Cp1252.h"

#include <cstdio>

namespace orvane {
namespace {

// A field between double quotes, each one inside doubled, when it holds a separator, a quote
// or a line end.
std::string CsvField(const std::string& utf8) {
  if (utf8.find_first_of(";\"\r\n") == std::string::npos) return utf8;
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// A text typed by a user that a spreadsheet would read as a formula ("=", "+", "-", "@" first)
// is written with an apostrophe in front, which the spreadsheet shows as text.
std::string TextField(const std::string& cp1252) {
  std::string utf8 = Cp1252ToUtf8(cp1252);
  if (!utf8.empty() && std::string_view("=+-@\t\r").find(utf8[0]) != std::string_view::npos)
    utf8.insert(0, "'");
  return CsvField(utf8);
}

// A number with "," as decimal mark and its digits not grouped (a spreadsheet would read a
// grouped number as text).
std::string Number(const std::optional<double>& value) {
  if (!value) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", *value);
  std::string number(text);
  number[number.find('.')] = ',';
  return number == "-0,00" ? "0,00" : number;
}

std::string Cell(const StockRow& row, StockColumn column) {
  switch (column) {
  case StockColumn::NVO:
    return TextField(row.NVO);
  case StockColumn::Jours:
    return std::to_string(row.Jours);
  case StockColumn::PrixVente:
    return Number(row.PrixVente);
  case StockColumn::MNette:
    return Number(row.MNette);
  case StockColumn::TotFrevo:
    return Number(row.TotFrevo);
  case StockColumn::NbPhotos:
    return std::to_string(row.NbPhotos);
  default:
    return TextField(StockCellText(row, column));
  }
}

} // namespace

std::string StockCsv(const StockTable& table) {
  std::string csv = "\xEF\xBB\xBF";
  auto line = [&csv](auto&& field) {
    for (int column = 1; column < StockColumnCount; ++column) {
      if (column > 1) csv += ';';
      csv += field(static_cast<StockColumn>(column));
    }
    csv += "\r\n";
  };
  line([](StockColumn column) { return TextField(StockColumnTitle(column)); });
  for (std::size_t position = 0; position < table.Shown().size(); ++position)
    line([&](StockColumn column) { return Cell(table.ShownRow(position), column); });
  return csv;
}

} // namespace orvane
