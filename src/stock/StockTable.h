#pragma once
// The rows of the stock list as the user sees them: filtered by type, text, sold or in stock
// and days in stock, in the order of the column chosen, with the totals of what is shown. All
// of it works on the rows loaded: no request per keystroke.
#include "stock/StockRows.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

enum class SoldFilter { InStock, Sold, All };

struct StockFilter {
  std::string Type{}; // "VO", "VD", "VN", or empty for every type
  std::string Text{}; // a part of the stock number, plate, chassis, make, model or version
  SoldFilter Sold = SoldFilter::InStock;
  std::optional<long long> MinJours{}; // days in stock at least
};

// Whether row passes filter; folded is FoldedText(filter.Text).
bool Passes(const StockRow& row, const StockFilter& filter, const std::string& folded);

struct StockTotals {
  std::size_t Count = 0;
  double PrixVente = 0, MNette = 0;
  double AverageJours = 0; // 0 when nothing is shown
};

class StockTable {
public:
  // The rows loaded; the sort and the filter stay as they were.
  void SetRows(std::vector<StockRow> rows);
  // Puts row in place of the row of its vehicle, or adds it; the order and filter are applied.
  void UpdateRow(StockRow row);
  const std::vector<StockRow>& Rows() const { return Rows_; }

  void SetFilter(StockFilter filter);
  const StockFilter& Filter() const { return Filter_; }

  // Sorts by column: numbers as numbers, dates as dates, texts in French order, the stock
  // number breaking ties. A click on the column sorted turns the order round; a new column
  // starts ascending, but for days in stock, where the oldest come first.
  void SortBy(StockColumn column);
  StockColumn SortColumn() const { return SortColumn_; }
  bool Descending() const { return Descending_; }

  // The rows shown, as indices into Rows(), in order.
  const std::vector<std::size_t>& Shown() const { return Shown_; }
  const StockRow& ShownRow(std::size_t position) const { return Rows_[Shown_[position]]; }
  // The position of the vehicle idTVO among the rows shown, if shown.
  std::optional<std::size_t> ShownPosition(const std::string& idTVO) const;

  StockTotals Totals() const;
  // "12 véhicules - prix de vente 123 456,00 € - marge nette ... - 41 jours en moyenne".
  std::string TotalsLine() const;

private:
  void Sort();
  void ApplyFilter();

  std::vector<StockRow> Rows_;
  std::vector<std::size_t> Order_; // every row, sorted
  std::vector<std::size_t> Shown_;
  StockFilter Filter_;
  std::string FoldedText_;
  StockColumn SortColumn_ = StockColumn::NVO;
  bool Descending_ = false;
};

} // namespace orvane
