#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {
namespace {

std::vector<std::string> Captions(const TListView& list) {
  std::vector<std::string> captions;
  for (int i = 0; i < list.ItemCount(); ++i)
    captions.push_back(list.Item(i).Caption());
  return captions;
}

class ListViewTest : public ::testing::Test {
protected:
  ListViewTest() : list(form.Create<TListView>("cListImageVO")) {
    list.AddColumn("Nom du Cliché", 110);
    list.AddColumn("Date", 125);
    list.AddItem("VO12_1", {"01/02/2009"});
    list.AddItem("VO12_2", {"15/01/2009", "***"});
    list.AddItem("VO12_3", {"01/02/2009"});
    list.OnSelectItem = [this](TControl&, TListItem& item, bool selected) {
      events.push_back(item.Caption() + (selected ? " selected" : " deselected"));
    };
  }
  TForm form;
  TListView& list;
  std::vector<std::string> events;
};

TEST_F(ListViewTest, SelectionRunsDeselectionThenSelectionAndMovesTheFocus) {
  list.SelectItem(0);
  list.SelectItem(2);
  list.SelectItem(2);
  EXPECT_EQ(events,
            (std::vector<std::string>{"VO12_1 selected", "VO12_1 deselected", "VO12_3 selected"}));
  EXPECT_EQ(list.Selected(), &list.Item(2));
  EXPECT_EQ(list.ItemFocused(), &list.Item(2));
  list.SetSelected(nullptr);
  EXPECT_EQ(list.Selected(), nullptr);
  EXPECT_EQ(list.ItemFocused(), &list.Item(2)) << "the focus stays where the selection was";
}

TEST_F(ListViewTest, CustomSortOrdersByTheComparisonAndKeepsEqualItemsInOrder) {
  TListItem& selected = list.Item(1);
  list.SelectItem(1);
  // Dates written dd/mm/yyyy compared as yyyymmdd, newest first.
  auto key = [](const TListItem& item) {
    std::string d = item.ColumnText(1);
    return d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2);
  };
  list.CustomSort([&](const TListItem& a, const TListItem& b) { return key(b).compare(key(a)); });

  EXPECT_EQ(Captions(list), (std::vector<std::string>{"VO12_1", "VO12_3", "VO12_2"}));
  EXPECT_EQ(list.Selected(), &selected) << "the selection stays on its item";
  EXPECT_EQ(selected.Index(), 2);
}

TEST_F(ListViewTest, ASortWhoseComparisonFailsKeepsEveryItemInItsPlace) {
  for (int i = 4; i <= 40; ++i)
    list.AddItem("VO12_" + std::to_string(i), {"01/02/2009"});
  list.SelectItem(5);
  const std::vector<std::string> before = Captions(list);
  // A date that does not read as one stops the sort part of the way through.
  for (int failAt = 1; failAt <= 100; failAt += 3) {
    int comparisons = 0;
    EXPECT_THROW(list.CustomSort([&](const TListItem& a, const TListItem& b) {
      if (++comparisons == failAt) throw std::invalid_argument("not a date");
      return b.Caption().compare(a.Caption());
    }),
                 std::invalid_argument);
    ASSERT_EQ(Captions(list), before) << "failed at comparison " << failAt;
  }
  EXPECT_EQ(list.Selected(), &list.Item(5));
  EXPECT_EQ(list.ItemFocused(), &list.Item(5));
}

TEST_F(ListViewTest, ColumnClickTellsTheColumnAndItemsReadTheirColumns) {
  std::vector<int> clicked;
  list.OnColumnClick = [&](TControl&, const TListColumn& column) {
    clicked.push_back(column.Index);
  };
  list.ClickColumn(1);
  list.ClickColumn(0);
  EXPECT_EQ(clicked, (std::vector<int>{1, 0}));

  EXPECT_EQ(list.Item(1).ColumnText(0), "VO12_2");
  EXPECT_EQ(list.Item(1).ColumnText(2), "***");
  EXPECT_EQ(list.Item(0).ColumnText(2), "") << "a missing sub-item reads empty";
}

TEST_F(ListViewTest, AMultipleSelectionChangesItemByItemInListOrder) {
  list.MultiSelect = true;
  list.SetSelectedIndices({0, 2});
  EXPECT_EQ(list.SelectedItems(), (std::vector<TListItem*>{&list.Item(0), &list.Item(2)}));
  list.SetSelectedIndices({1, 2});
  EXPECT_EQ(events, (std::vector<std::string>{"VO12_1 selected", "VO12_3 selected",
                                              "VO12_1 deselected", "VO12_2 selected"}));
  EXPECT_EQ(list.ItemFocused(), &list.Item(1));
  events.clear();
  list.SelectItem(0); // alone
  EXPECT_EQ(events, (std::vector<std::string>{"VO12_2 deselected", "VO12_3 deselected",
                                              "VO12_1 selected"}));
  EXPECT_EQ(list.SelectedItems(), std::vector<TListItem*>{&list.Item(0)});
}

TEST_F(ListViewTest, TheItemClickedIsFocusedBeforeTheEventsOfAShiftClick) {
  list.MultiSelect = true;
  std::vector<std::string> focusedDuringEvents;
  list.OnSelectItem = [&](TControl&, TListItem&, bool) {
    focusedDuringEvents.push_back(list.ItemFocused()->Caption());
  };
  list.SetSelectedIndices({0, 1, 2}, 1);
  EXPECT_EQ(focusedDuringEvents, (std::vector<std::string>{"VO12_2", "VO12_2", "VO12_2"}));
  EXPECT_EQ(list.ItemFocused(), &list.Item(1));
  list.SetItemSelected(list.Item(0), false);
  list.SetItemSelected(list.Item(0), true);
  EXPECT_EQ(list.ItemFocused(), &list.Item(0)) << "a selection by the program moves the focus";
}

TEST_F(ListViewTest, WithoutMultipleSelectionOneItemAtMostIsSelected) {
  list.SetSelectedIndices({0, 2});
  EXPECT_EQ(list.SelectedItems(), std::vector<TListItem*>{&list.Item(2)});
  list.SetItemSelected(list.Item(1), true);
  EXPECT_EQ(list.SelectedItems(), std::vector<TListItem*>{&list.Item(1)});
}

TEST_F(ListViewTest, ClearingTheItemsDeselectsFirst) {
  list.SelectItem(1);
  events.clear();
  list.ClearItems();
  EXPECT_EQ(events, (std::vector<std::string>{"VO12_2 deselected"}));
  EXPECT_EQ(list.ItemCount(), 0);
  EXPECT_EQ(list.ItemFocused(), nullptr);
}

} // namespace
} // namespace orvane
