#include "photos/ListViewSort.h"

#include "platform/DateTime.h"
#include "platform/RegionalSettings.h"
#include "ui/ListView.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace orvane {
namespace {

template <class T> int Sign(T a, T b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

std::optional<std::int64_t> IntegerValue(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The sign of the comparison of a and b read by read, or none when either does not read.
template <class Read> std::optional<int> CompareRead(const std::string& a, const std::string& b,
                                                     const Read& read) {
  const auto first = read(a), second = read(b);
  if (!first || !second) return std::nullopt;
  return Sign(*first, *second);
}

} // namespace

TListViewSort::TListViewSort(TListView& ListView, std::vector<TListSortKind> SortTypes,
                             std::string DatePattern)
    : ListView(ListView), SortTypes(std::move(SortTypes)), DatePattern(std::move(DatePattern)) {
  ListView.OnColumnClick = [this](TControl& sender, const TListColumn& column) {
    ColumnClick(sender, column);
  };
}

TListViewSort::~TListViewSort() {
  ListView.OnColumnClick = nullptr;
}

TListSortKind TListViewSort::KindOf(int column) const {
  return column >= 0 && column < static_cast<int>(SortTypes.size())
             ? SortTypes[static_cast<std::size_t>(column)]
             : skText;
}

void TListViewSort::ColumnClick(TControl&, const TListColumn& Column) {
  Ascending = Column.Index == SortColumn ? !Ascending : true;
  // The column counts as sorted even when the sort fails half-way.
  SortColumn = Column.Index;
  Sort(Column.Index, KindOf(Column.Index), Ascending);
}

void TListViewSort::Resort() {
  if (SortColumn < 0 || SortColumn >= ListView.ColumnCount()) return;
  Sort(SortColumn, KindOf(SortColumn), Ascending);
}

void TListViewSort::Sort(int column, TListSortKind kind, bool ascending) {
  ListView.CustomSort([&](const TListItem& a, const TListItem& b) {
    return CompareItems(&a, &b, column, kind, ascending);
  });
}

int TListViewSort::CompareItems(const TListItem* A, const TListItem* B, int Column,
                                TListSortKind K, bool Asc) const {
  int raw = 0;
  if (!A) {
    raw = -1;
  } else if (!B) {
    raw = 1;
  } else {
    const std::string a = A->ColumnText(Column), b = B->ColumnText(Column);
    std::optional<int> read;
    switch (K) {
    case skInteger:
      read = CompareRead(a, b, IntegerValue);
      break;
    case skFloat:
      read = CompareRead(a, b, [](const std::string& text) { return StrToFloat(text); });
      break;
    case skDate:
      read = CompareRead(a, b, [&](const std::string& text) { return StrToDate(text, DatePattern); });
      break;
    case skTime:
      read = CompareRead(a, b, [](const std::string& text) { return StrToTime(text); });
      break;
    case skDateTime:
      read = CompareRead(a, b, [&](const std::string& text) {
        return StrToDateTime(text, DatePattern);
      });
      break;
    case skText:
      break;
    }
    raw = read ? *read : Sign(std::string_view(a), std::string_view(b));
  }
  return Asc ? raw : -raw;
}

} // namespace orvane
