#include "stock/StockTable.h"

#include "text/Cp1252.h"
#include "text/TextFolding.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orvane {
namespace {

// The order of two optional values: none first.
template <class T> int CompareOptional(const std::optional<T>& a, const std::optional<T>& b) {
  if (!a || !b) return a ? 1 : b ? -1 : 0;
  return *a < *b ? -1 : *b < *a ? 1 : 0;
}

template <class T> int Compare(const T& a, const T& b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

const std::string* TextOf(const StockRow& row, StockColumn column) {
  switch (column) {
  case StockColumn::Type:
    return &row.Type;
  case StockColumn::Marque:
    return &row.Marque;
  case StockColumn::Modele:
    return &row.Modele;
  case StockColumn::Version:
    return &row.Version;
  case StockColumn::Immatriculation:
    return &row.Immatriculation;
  case StockColumn::Couleur:
    return &row.Couleur;
  case StockColumn::Photo:
    return &row.NomImage;
  default:
    return nullptr;
  }
}

int CompareValues(const StockRow& a, const StockRow& b, StockColumn column) {
  switch (column) {
  case StockColumn::NVO:
    return CompareOptional(a.Number, b.Number);
  case StockColumn::DateEntree:
    return CompareOptional(a.Entry, b.Entry);
  case StockColumn::Jours:
    return Compare(a.Jours, b.Jours);
  case StockColumn::PrixVente:
    return CompareOptional(a.PrixVente, b.PrixVente);
  case StockColumn::MNette:
    return CompareOptional(a.MNette, b.MNette);
  case StockColumn::TotFrevo:
    return CompareOptional(a.TotFrevo, b.TotFrevo);
  case StockColumn::NbPhotos:
    return Compare(a.NbPhotos, b.NbPhotos);
  case StockColumn::Vendu:
    return Compare(a.Vendu, b.Vendu);
  default:
    return CompareFrench(*TextOf(a, column), *TextOf(b, column));
  }
}

} // namespace

bool Passes(const StockRow& row, const StockFilter& filter, const std::string& folded) {
  if (!filter.Type.empty() && row.Type != filter.Type) return false;
  if (filter.Sold == SoldFilter::InStock && row.Vendu) return false;
  if (filter.Sold == SoldFilter::Sold && !row.Vendu) return false;
  if (filter.MinJours && row.Jours < *filter.MinJours) return false;
  return folded.empty() || row.SearchText.find(folded) != std::string::npos;
}

void StockTable::SetRows(std::vector<StockRow> rows) {
  Rows_ = std::move(rows);
  Sort();
}

void StockTable::UpdateRow(StockRow row) {
  const auto same = std::ranges::find(Rows_, row.IdTVO, &StockRow::IdTVO);
  if (same != Rows_.end())
    *same = std::move(row);
  else
    Rows_.push_back(std::move(row));
  Sort();
}

void StockTable::SetFilter(StockFilter filter) {
  Filter_ = std::move(filter);
  FoldedText_ = FoldedText(Filter_.Text);
  ApplyFilter();
}

void StockTable::SortBy(StockColumn column) {
  if (column == SortColumn_) {
    Descending_ = !Descending_;
  } else {
    SortColumn_ = column;
    Descending_ = column == StockColumn::Jours;
  }
  Sort();
}

void StockTable::Sort() {
  Order_.resize(Rows_.size());
  std::iota(Order_.begin(), Order_.end(), std::size_t{0});
  // A text column is compared on its folded texts, folded once each rather than at every
  // comparison.
  std::vector<std::string> folded;
  if (TextOf(StockRow{}, SortColumn_))
    for (const StockRow& row : Rows_)
      folded.push_back(FoldedText(*TextOf(row, SortColumn_)));
  auto compare = [&](std::size_t a, std::size_t b) {
    if (folded.empty()) return CompareValues(Rows_[a], Rows_[b], SortColumn_);
    const int byFolded = folded[a].compare(folded[b]);
    return byFolded != 0 ? byFolded : CompareValues(Rows_[a], Rows_[b], SortColumn_);
  };
  // The stock number breaks ties, so that the order never depends on how the rows came.
  std::ranges::stable_sort(Order_, [&](std::size_t a, std::size_t b) {
    int order = compare(a, b);
    if (Descending_) order = -order;
    if (order == 0) order = CompareOptional(Rows_[a].Number, Rows_[b].Number);
    return order < 0;
  });
  ApplyFilter();
}

void StockTable::ApplyFilter() {
  Shown_.clear();
  for (std::size_t index : Order_)
    if (Passes(Rows_[index], Filter_, FoldedText_)) Shown_.push_back(index);
}

std::optional<std::size_t> StockTable::ShownPosition(const std::string& idTVO) const {
  for (std::size_t position = 0; position < Shown_.size(); ++position)
    if (Rows_[Shown_[position]].IdTVO == idTVO) return position;
  return std::nullopt;
}

StockTotals StockTable::Totals() const {
  StockTotals totals;
  double days = 0;
  for (std::size_t index : Shown_) {
    const StockRow& row = Rows_[index];
    ++totals.Count;
    totals.PrixVente += row.PrixVente.value_or(0);
    totals.MNette += row.MNette.value_or(0);
    days += static_cast<double>(row.Jours);
  }
  if (totals.Count > 0) totals.AverageJours = days / static_cast<double>(totals.Count);
  return totals;
}

std::string StockTable::TotalsLine() const {
  const StockTotals totals = Totals();
  const std::string count = std::to_string(totals.Count);
  return count + (totals.Count > 1 ? Utf8ToCp1252(" véhicules") : Utf8ToCp1252(" véhicule")) +
         " - prix de vente " + FrenchAmount(totals.PrixVente) + Utf8ToCp1252(" € - marge nette ") +
         FrenchAmount(totals.MNette) + Utf8ToCp1252(" € - ") +
         std::to_string(static_cast<long long>(std::nearbyint(totals.AverageJours))) +
         " jours en moyenne";
}

} // namespace orvane
