#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {
namespace {

class NextGridTest : public ::testing::Test {
protected:
  NextGridTest() : grid(form.Create<TNextGrid>("ngFrevo")) {
    grid.AddColumn<TNxImageColumn>("IconColumn").SetDefaultValue("0");
    grid.AddColumn<TNxTextColumn>("LibelleFrevo").SetEditing(true);
    auto& amount = grid.AddColumn<TNxNumberColumn>("MontantHT");
    amount.SetDefaultValue("0");
    amount.FormatMask = "#,##0.00";
    grid.OnChange = [this](TControl&, int col, int row) {
      changes.push_back(std::to_string(col) + "," + std::to_string(row) + "=" +
                        grid.CellText(col, row));
    };
  }
  TForm form;
  TNextGrid& grid;
  std::vector<std::string> changes;
};

TEST_F(NextGridTest, NewRowTakesTheDefaultValuesWithOneChangeEach) {
  EXPECT_EQ(grid.AddRow(), 0);
  EXPECT_EQ(changes, (std::vector<std::string>{"0,0=0", "2,0=0"}));
  EXPECT_EQ(grid.CellText(1, 0), "");
}

TEST_F(NextGridTest, CellChangeFiresOnceAndTheSameValueNothing) {
  grid.AddRow();
  changes.clear();
  grid.SetCellText(1, 0, "Pneus");
  grid.SetCellText(1, 0, "Pneus");
  grid.SetCellHint(0, 0, "pour supprimer ce Frevo");
  grid.SetCellFontStyle(1, 0, fsItalic);
  grid.SetCellColor(1, 0, clInfoBk);
  EXPECT_EQ(changes, (std::vector<std::string>{"1,0=Pneus"}));
  EXPECT_EQ(grid.Cell(0, 0).Hint, "pour supprimer ce Frevo");
  EXPECT_EQ(grid.Cell(1, 0).FontStyle, fsItalic);
  EXPECT_EQ(grid.Cell(1, 0).Color, clInfoBk);
  EXPECT_THROW(grid.SetCellText(3, 0, "x"), std::out_of_range);
  EXPECT_THROW(grid.CellText(0, 1), std::out_of_range);
}

TEST_F(NextGridTest, CellAsIntegerReadsOnlyWholeNumbers) {
  grid.AddRow();
  struct Case {
    std::string text;
    int value;
  };
  for (const Case& c : {Case{"1", 1}, Case{"-17", -17}, Case{"", 0}, Case{"1.5", 0}}) {
    grid.SetCellText(0, 0, c.text);
    EXPECT_EQ(grid.CellAsInteger(0, 0), c.value) << c.text;
  }
}

TEST_F(NextGridTest, UsersSelectionAsksFirstAndARefusalKeepsTheCell) {
  grid.AddRow();
  grid.AddRow();
  grid.SetSelected(1, 0);
  bool accept = false;
  std::vector<std::string> asked;
  grid.OnBeforeSelect = [&](TControl&, int col, int row, bool& allow) {
    asked.push_back(std::to_string(col) + "," + std::to_string(row));
    allow = accept;
  };

  EXPECT_FALSE(grid.SelectCellByUser(2, 1));
  EXPECT_EQ(grid.SelectedRow(), 0);
  accept = true;
  EXPECT_TRUE(grid.SelectCellByUser(2, 1));
  EXPECT_EQ(grid.SelectedRow(), 1);
  EXPECT_EQ(grid.SelectedColumn(), 2);
  EXPECT_EQ(asked, (std::vector<std::string>{"2,1", "2,1"}));
}

TEST_F(NextGridTest, DeletingARowMovesTheFollowingRowsUp) {
  for (int row = 0; row < 3; ++row) {
    grid.AddRow();
    grid.SetCellText(1, row, "row " + std::to_string(row));
  }
  grid.SetSelected(1, 2);
  grid.DeleteRow(0);
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.CellText(1, 0), "row 1");
  EXPECT_EQ(grid.SelectedRow(), 1) << "the selection follows its row";
  EXPECT_THROW(grid.DeleteRow(2), std::out_of_range);
  grid.ClearRows();
  EXPECT_EQ(grid.RowCount(), 0);
  EXPECT_EQ(grid.SelectedRow(), -1);
}

TEST_F(NextGridTest, CellClickAndColumnsByNameAndPosition) {
  grid.AddRow();
  std::vector<int> clicked;
  grid.OnCellClick = [&](TControl&, int col, int row) { clicked.push_back(col * 10 + row); };
  grid.ClickCell(0, 0);
  grid.ClickCell(2, 0);
  EXPECT_EQ(clicked, (std::vector<int>{0, 20}));

  TNxCustomColumn* amount = grid.FindColumn("MontantHT");
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->Index(), 2);
  EXPECT_EQ(amount->ClassName(), "TNxNumberColumn");
  EXPECT_EQ(grid.FindColumn("Nothing"), nullptr);

  grid.AddColumn<TNxComboBoxColumn>("NomFournisseur");
  EXPECT_EQ(grid.CellText(3, 0), "") << "an existing row gets an empty cell";
}

} // namespace
} // namespace orvane
