// The cost grid against the reference server with its demo data: demo record 1 (idVO 1001)
// starts up, its cost page comes in front, and what the user adds, edits and deletes in the
// grid is checked in the server's database.
#include "support/FormEnvironment.h"

#include "costs/CostGrid.h"
#include "form/TAxOrvane.h"
#include "support/DatabaseFile.h"
#include "support/FormStartUp.h"
#include "support/ReferenceServer.h"
#include "support/ReportedExceptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

constexpr int LabelColumn = 3, AmountColumn = 8;

class CostGridServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = std::make_unique<TAxOrvane>();
    test::StartUp(*form, server);
    ASSERT_EQ(form->LbDebugInfo0->Caption(), "");
    ASSERT_TRUE(form->Tabs->SelectPageByUser(CostSheet));
    ASSERT_GE(Grid().RowCount(), 2) << "record 1 has no cost row";
  }
  void TearDown() override {
    form.reset();
    Application().SetCursor(TCursor::crDefault);
  }

  TNextGrid& Grid() const { return *form->ngFrevo; }
  int NewEntryRow() const { return Grid().RowCount() - 1; }
  // The row of the grid showing label, -1 when none does.
  int RowOf(const std::string& label) const {
    for (int row = 0; row < Grid().RowCount(); ++row)
      if (Grid().CellText(LabelColumn, row) == label) return row;
    return -1;
  }
  // Leaves the row being edited as the user does: by selecting a cell of another row.
  bool LeaveRowFor(int row) { return Grid().SelectCellByUser(LabelColumn, row); }

  // The cost rows of vehicle idVO stored on server, as "label=amount".
  static std::vector<std::string> StoredCosts(const test::ReferenceServer& server,
                                              const std::string& idVO = "1001") {
    std::vector<std::string> costs;
    for (const test::DatabaseFile::Cells& row :
         test::DatabaseFile(server).Table("SELECT LibelleFrevo, MontantHT FROM \"tVO - Frevo\" "
                                          "WHERE idVO = " +
                                          idVO + " ORDER BY idFrevo")) {
      char amount[64];
      std::snprintf(amount, sizeof amount, "%.2f", std::stod(row.at(1).value_or("0")));
      costs.push_back(row.at(0).value_or("") + "=" + amount);
    }
    return costs;
  }
  std::vector<std::string> StoredCosts() const { return StoredCosts(server); }

  static constexpr int CostSheet = 4; // Sheet05
  test::ReferenceServer server{{.Demo = true}};
  test::FormEnvironment environment;
  test::ReportedExceptions reportedExceptions;
  std::unique_ptr<TAxOrvane> form;
};

TEST_F(CostGridServerTest, AddEditAndDeleteReachTheDatabase) {
  const std::vector<std::string> before = StoredCosts();
  ASSERT_EQ(before.size(), static_cast<std::size_t>(NewEntryRow()));

  // A new row, typed into the new-entry row and left.
  ASSERT_TRUE(Grid().SelectCellByUser(LabelColumn, NewEntryRow()));
  Grid().SetCellText(LabelColumn, NewEntryRow(), "Lavage & cire");
  Grid().SetCellText(AmountColumn, NewEntryRow(), "45,5");
  ASSERT_TRUE(form->JvXPBtnSave->Enabled());
  ASSERT_TRUE(LeaveRowFor(0));
  ASSERT_EQ(form->LbDebugInfo0->Caption(), "");
  std::vector<std::string> expected = before;
  expected.push_back("Lavage & cire=45.50");
  EXPECT_EQ(StoredCosts(), expected);
  // Reloaded on the cost page: the new row with its key, then a fresh new-entry row.
  EXPECT_EQ(form->Tabs->ActivePageIndex(), CostSheet);
  const int added = RowOf("Lavage & cire");
  ASSERT_GE(added, 0);
  EXPECT_NE(Grid().CellText(1, added), "");
  EXPECT_EQ(Grid().CellText(0, NewEntryRow()), "1");
  EXPECT_EQ(Grid().CellText(LabelColumn, NewEntryRow()), "");
  EXPECT_FALSE(form->Costs.HasPending());

  // Its amount changed, the row left.
  ASSERT_TRUE(Grid().SelectCellByUser(AmountColumn, added));
  Grid().SetCellText(AmountColumn, added, "50");
  ASSERT_TRUE(LeaveRowFor(added == 0 ? 1 : 0));
  expected.back() = "Lavage & cire=50.00";
  EXPECT_EQ(StoredCosts(), expected);
  EXPECT_FALSE(form->Costs.HasPending());

  // The first row deleted by its icon.
  Grid().ClickCell(0, 0);
  EXPECT_EQ(form->LbDebugInfo0->Caption(), "");
  expected.erase(expected.begin());
  EXPECT_EQ(StoredCosts(), expected);
  EXPECT_FALSE(form->Costs.HasPending());
  EXPECT_FALSE(form->JvXPBtnSave->Enabled()) << form->LbDebugInfo2->Caption();
}

// A DELETE that can't reach the server stays held: Save stays on, the next save sends it
// again (here to a second server with the same demo data), and it is never an UPDATE.
TEST_F(CostGridServerTest, AFailedDeleteIsKeptAndRetried) {
  const std::vector<std::string> before = StoredCosts();
  const std::string deleted = Grid().CellText(LabelColumn, 0);
  server.Stop();
  Grid().ClickCell(0, 0);
  EXPECT_NE(form->LbDebugInfo0->Caption(), "");
  EXPECT_EQ(RowOf(deleted), -1);
  EXPECT_TRUE(form->Costs.HasPending());
  EXPECT_TRUE(form->JvXPBtnSave->Enabled());
  // Leaving the page or a row is refused while it can't be sent.
  EXPECT_FALSE(form->Tabs->SelectPageByUser(0));

  test::ReferenceServer second{{.Demo = true}};
  form->HttpRoot = second.HttpRoot();
  form->JvXPBtnSave->Click();
  EXPECT_EQ(form->LbDebugInfo0->Caption(), "");
  EXPECT_FALSE(form->Costs.HasPending());
  EXPECT_EQ(StoredCosts(second), std::vector<std::string>(before.begin() + 1, before.end()));
}

// The grid of one vehicle never writes into another: a record load drops the pending line.
TEST_F(CostGridServerTest, APendingLineIsNotSentWithTheNextRecord) {
  Grid().SetCellText(LabelColumn, NewEntryRow(), "Pour le 1001");
  ASSERT_TRUE(form->Costs.HasPending());
  const std::vector<std::string> otherBefore = StoredCosts(server, "1002");
  ASSERT_TRUE(form->LoadRecord(form->HttpRoot +
                               "AxInfoVO?XMLC_OutputFormat=XML&idTVO=2&UserID=564"));
  EXPECT_FALSE(form->Costs.HasPending());
  form->JvXPBtnSave->Click();
  ASSERT_TRUE(form->Tabs->SelectPageByUser(CostSheet));
  EXPECT_EQ(RowOf("Pour le 1001"), -1);
  EXPECT_EQ(StoredCosts(server, "1002"), otherBefore);
  for (const std::string& cost : StoredCosts())
    EXPECT_NE(cost.find("Pour le 1001"), 0u) << cost;
}

} // namespace
} // namespace orvane
