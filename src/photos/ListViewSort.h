#pragma once
// The sorter of a list view: a click on a column header sorts the items by that column, as
// text, integers, reals, dates, times or dates with times, and a second click on the same
// column reverses the order. It takes the list view's column clicks from its creation to its
// destruction.
#include <string>
#include <vector>

namespace orvane {

class TControl;
class TListItem;
class TListView;
struct TListColumn;

enum TListSortKind { skText, skInteger, skFloat, skDate, skTime, skDateTime };

class TListViewSort {
public:
  // Attaches the sorter to ListView's column clicks, replacing any handler there. Dates are
  // read in the order of DatePattern (the pattern the list writes them with, such as
  // "dd/mm/yy"), whatever the regional format says.
  TListViewSort(TListView& ListView, std::vector<TListSortKind> SortTypes,
                std::string DatePattern);
  // Detaches it: the list view's column clicks have no handler any more.
  ~TListViewSort();
  TListViewSort(const TListViewSort&) = delete;
  TListViewSort& operator=(const TListViewSort&) = delete;

  TListView& ListView;
  std::vector<TListSortKind> SortTypes;
  int SortColumn = -1;
  bool Ascending = true;

  void ColumnClick(TControl& Sender, const TListColumn& Column);
  // Sorts again by SortColumn and Ascending; nothing when SortColumn is no column.
  void Resort();
  // Negative when A goes before B in the order of Column read as K, ascending when Asc.
  int CompareItems(const TListItem* A, const TListItem* B, int Column, TListSortKind K,
                   bool Asc) const;

private:
  TListSortKind KindOf(int column) const;
  void Sort(int column, TListSortKind kind, bool ascending);

  std::string DatePattern;
};

} // namespace orvane
