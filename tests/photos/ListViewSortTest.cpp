// The list sorter: kinds, directions, the column clicks it takes and gives back, and dates
// read in the order the list writes them, whatever the regional format.
#include "photos/ListViewSort.h"

#include "platform/RegionalSettings.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

class ListViewSortTest : public ::testing::Test {
protected:
  ListViewSortTest() : list(form.Create<TListView>("cListImageSource")), saved(Regional()) {
    list.AddColumn("Nom", 125);
    list.AddColumn("Date", 125);
  }
  ~ListViewSortTest() override { SetRegionalSettings(saved); }

  void Fill(const std::vector<std::pair<std::string, std::string>>& rows) {
    for (const auto& [caption, value] : rows)
      list.AddItem(caption, {value});
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < list.ItemCount(); ++i)
      captions.push_back(list.Item(i).Caption());
    return captions;
  }
  void ClickColumn(int index) { list.ClickColumn(index); }

  TForm form;
  TListView& list;
  RegionalSettings saved;
};

// The regional orders of the two usual date formats: the list's dates read the same in both.
TEST_F(ListViewSortTest, ListedDatesSortAsWrittenInEitherRegionalOrder) {
  for (const char* regionalDate : {"dd/mm/yyyy", "mm/dd/yyyy"}) {
    SCOPED_TRACE(regionalDate);
    RegionalSettings regional;
    regional.ShortDateFormat = regionalDate;
    SetRegionalSettings(regional);
    list.ClearItems();
    Fill({{"janvier.jpg", "15/01/09 09:00:00"},
          {"fevrier.jpg", "01/02/09 10:00:00"},
          {"mars.jpg", "02/03/09 08:00:00"}});
    TListViewSort sorter(list, {skText, skDateTime}, "dd/mm/yy");
    sorter.SortColumn = 1;
    sorter.Ascending = false;
    sorter.Resort();
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"mars.jpg", "fevrier.jpg", "janvier.jpg"}));
    // A click on the column sorted last reverses the order, and another one again.
    ClickColumn(1);
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"janvier.jpg", "fevrier.jpg", "mars.jpg"}));
    ClickColumn(1);
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"mars.jpg", "fevrier.jpg", "janvier.jpg"}));
  }
}

TEST_F(ListViewSortTest, NamesSortOrdinallyAndASecondClickReverses) {
  Fill({{"b.jpg", ""}, {"A.jpg", ""}, {"a.jpg", ""}, {"B.jpg", ""}});
  TListViewSort sorter(list, {skText, skDateTime}, "dd/mm/yy");
  ClickColumn(0);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"A.jpg", "B.jpg", "a.jpg", "b.jpg"}));
  EXPECT_TRUE(sorter.Ascending);
  ClickColumn(0);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"b.jpg", "a.jpg", "B.jpg", "A.jpg"}));
  EXPECT_EQ(sorter.SortColumn, 0);
}

struct CompareCase {
  TListSortKind Kind;
  std::string A, B;
  int Sign; // of the ascending comparison
};

class CompareItemsTest : public ListViewSortTest,
                         public ::testing::WithParamInterface<CompareCase> {};

TEST_P(CompareItemsTest, ComparesByKindAndFallsBackToText) {
  const CompareCase& c = GetParam();
  TListItem& a = list.AddItem("a", {c.A});
  TListItem& b = list.AddItem("b", {c.B});
  const TListViewSort sorter(list, {skText, c.Kind}, "dd/mm/yy");
  auto sign = [](int value) { return (value > 0) - (value < 0); };
  EXPECT_EQ(sign(sorter.CompareItems(&a, &b, 1, c.Kind, true)), c.Sign);
  EXPECT_EQ(sign(sorter.CompareItems(&a, &b, 1, c.Kind, false)), -c.Sign);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CompareItemsTest,
    ::testing::Values(
        // Integers far apart: their difference does not fit an int.
        CompareCase{skInteger, "2147483647", "-2147483648", 1},
        CompareCase{skInteger, "-9223372036854775808", "9223372036854775807", -1},
        CompareCase{skInteger, "10", "9", 1},
        CompareCase{skInteger, "10", "x9", -1}, // not an integer: "1" < "x" as text
        CompareCase{skFloat, "2.5", "10", -1},
        CompareCase{skDate, "31/12/08", "01/01/09", -1},
        CompareCase{skTime, "9:00:00", "10:00:00", -1},
        CompareCase{skDateTime, "01/02/09 10:00:00", "01/02/09 09:59:59", 1},
        CompareCase{skDateTime, "01/02/09 10:00:00", "01/02/09 10:00:00", 0},
        CompareCase{skText, "10", "9", -1}));

TEST_F(ListViewSortTest, AMissingItemGoesFirstWhenAscending) {
  TListItem& a = list.AddItem("a");
  const TListViewSort sorter(list, {skText}, "dd/mm/yy");
  EXPECT_LT(sorter.CompareItems(nullptr, &a, 0, skText, true), 0);
  EXPECT_GT(sorter.CompareItems(&a, nullptr, 0, skText, true), 0);
  EXPECT_GT(sorter.CompareItems(nullptr, &a, 0, skText, false), 0);
}

TEST_F(ListViewSortTest, TheSorterTakesTheColumnClicksUntilItGoes) {
  Fill({{"b", ""}, {"a", ""}});
  list.OnColumnClick = [](TControl&, const TListColumn&) { FAIL() << "the old handler ran"; };
  {
    TListViewSort sorter(list, {skText}, "dd/mm/yy");
    ClickColumn(0);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "b"}));
  }
  EXPECT_FALSE(list.OnColumnClick);
  ClickColumn(0); // nobody sorts now
  EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace orvane
