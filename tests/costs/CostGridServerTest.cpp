// The cost grid against the reference server with its demo data: demo record 1 (idVO 1001)
// starts up, its cost page comes in front, and what the user adds, edits and deletes in the
// grid is checked in the server's database.
#include "support/FormEnvironment.h"

#include "costs/CostGrid.h"
#include "form/TAxOrvane.h"
#include "record/RecordSave.h"
#include "support/DatabaseFile.h"
#include "support/FormStartUp.h"
#include "support/ReferenceServer.h"
#include "support/ReportedExceptions.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

constexpr int LabelColumn = 3, TypeColumn = 7, AmountColumn = 8;

// A loopback port where nothing listens: a request sent there fails at once.
constexpr const char* UnreachableRecord =
    "http://127.0.0.1:1/orvane/AxInfoVO?XMLC_OutputFormat=XML&idTVO=1&UserID=564";

class CostGridServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = std::make_unique<TAxOrvane>();
    test::StartUp(*form, server);
    ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
    ASSERT_TRUE(form->Tabs()->SelectPageByUser(CostSheet));
    ASSERT_GE(Grid().RowCount(), 2) << "record 1 has no cost row";
  }
  void TearDown() override {
    form.reset();
    Application().SetCursor(TCursor::crDefault);
  }

  TNextGrid& Grid() const { return form->Control<TNextGrid>("ngFrevo"); }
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

  // Types a cost into the new-entry row and leaves it.
  void AddCost(const std::string& label, const std::string& type, const std::string& amount) {
    const int row = NewEntryRow();
    ASSERT_TRUE(Grid().SelectCellByUser(LabelColumn, row));
    Grid().SetCellText(LabelColumn, row, label);
    Grid().SetCellText(TypeColumn, row, type);
    Grid().SetCellText(AmountColumn, row, amount);
    ASSERT_TRUE(LeaveRowFor(row == 0 ? 1 : 0));
  }

  // The stored totals of vehicle idVO against its stored cost rows: the sums by type, none
  // NULL; for a used vehicle also the total twice (TotFrevo beside Frevo) and the net margin
  // as the gross margin less the costs and the guarantee, as the VO page shows them. Nothing
  // is pending.
  void ExpectTotalsInStepWithTheRows(const std::string& idVO = "1001", bool usedVehicle = true) {
    test::DatabaseFile database(server);
    const std::vector<test::DatabaseFile::Cells> sums = database.Table(
        "SELECT coalesce(sum(MontantHT), 0), "
        "coalesce(sum(CASE WHEN upper(TypeFrevo) = 'FIXE' THEN MontantHT END), 0), "
        "coalesce(sum(CASE WHEN upper(TypeFrevo) = 'INTERNE' THEN MontantHT END), 0), "
        "coalesce(sum(CASE WHEN upper(TypeFrevo) = 'EXTERNE' THEN MontantHT END), 0), "
        "coalesce(sum(CASE WHEN upper(coalesce(TypeFrevo, '')) NOT IN ('FIXE', 'INTERNE', "
        "'EXTERNE') THEN MontantHT END), 0) FROM \"tVO - Frevo\" WHERE idVO = " +
        idVO);
    const std::vector<test::DatabaseFile::Cells> vehicle = database.Table(
        "SELECT Frevo, FrevoFixe, FrevoInterne, FrevoExterne, FrevoPrevision, TotFrevo, "
        "MNette, MBrute, PrixGarantie FROM tVehicles WHERE idVO = " +
        idVO);
    ASSERT_EQ(sums.size(), 1u);
    ASSERT_EQ(vehicle.size(), 1u);
    const auto number = [](const std::optional<std::string>& text) {
      return text ? std::stod(*text) : -1e9;
    };
    const char* names[] = {"Frevo", "FrevoFixe", "FrevoInterne", "FrevoExterne", "FrevoPrevision"};
    for (std::size_t i = 0; i < 5; ++i) {
      ASSERT_TRUE(vehicle[0][i].has_value()) << names[i] << " is NULL";
      EXPECT_NEAR(number(vehicle[0][i]), number(sums[0][i]), 0.001) << names[i];
    }
    const double total = number(sums[0][0]);
    if (usedVehicle) ExpectMarginsOf(vehicle[0], total);
    for (int page = 1; page < PageCount; ++page)
      EXPECT_FALSE(form->Saving.HasPending(page))
          << page << ": " << form->Record().Pages()[static_cast<std::size_t>(page)].SqlText;
    EXPECT_FALSE(form->Costs.HasPending());
    EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
  }
  // TotFrevo, MNette, MBrute and PrixGarantie of vehicle, against the cost total.
  void ExpectMarginsOf(const test::DatabaseFile::Cells& vehicle, double total) const {
    const auto number = [](const std::optional<std::string>& text) {
      return text ? std::stod(*text) : -1e9;
    };
    EXPECT_NEAR(number(vehicle[5]), total, 0.001) << "TotFrevo";
    EXPECT_NEAR(number(vehicle[6]), number(vehicle[7]) - total - number(vehicle[8]), 0.006)
        << "MNette";
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.2f", total);
    EXPECT_EQ(form->Control<TCustomEdit>("cTotFrevo").Text(), shown);
    std::snprintf(shown, sizeof shown, "%.2f", number(vehicle[6]));
    EXPECT_EQ(form->Control<TCustomEdit>("cMNette").Text(), shown);
  }
  // Whether a statement was sent to the server since the log held logged messages.
  bool SentSince(std::size_t logged) const {
    const std::vector<std::string> messages = environment.LogMessages();
    for (std::size_t i = logged; i < messages.size(); ++i)
      if (messages[i].find("AxUpdate") != std::string::npos ||
          messages[i].find("AxInsert") != std::string::npos)
        return true;
    return false;
  }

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
  ASSERT_TRUE(form->JvXPBtnSave()->Enabled());
  ASSERT_TRUE(LeaveRowFor(0));
  ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
  std::vector<std::string> expected = before;
  expected.push_back("Lavage & cire=45.50");
  EXPECT_EQ(StoredCosts(), expected);
  EXPECT_EQ(form->LbStatus()->Caption(), Utf8ToCp1252("Frais ajouté"));
  // Reloaded on the cost page: the new row with its key, then a fresh new-entry row.
  EXPECT_EQ(form->Tabs()->ActivePageIndex(), CostSheet);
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
  EXPECT_EQ(form->LbStatus()->Caption(), Utf8ToCp1252("Frais enregistré"));
  EXPECT_FALSE(form->Costs.HasPending());

  // The first row deleted by its icon.
  Grid().ClickCell(0, 0);
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  expected.erase(expected.begin());
  EXPECT_EQ(StoredCosts(), expected);
  EXPECT_EQ(form->LbStatus()->Caption(), Utf8ToCp1252("Frais supprimé"));
  EXPECT_FALSE(form->Costs.HasPending());
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled()) << form->LbDebugInfo2()->Caption();
}

// A DELETE that can't reach the server stays held: Save stays on, the next save sends it
// again (here to a second server with the same demo data), and it is never an UPDATE.
TEST_F(CostGridServerTest, AFailedDeleteIsKeptAndRetried) {
  const std::vector<std::string> before = StoredCosts();
  const std::string deleted = Grid().CellText(LabelColumn, 0);
  server.Stop();
  Grid().ClickCell(0, 0);
  EXPECT_NE(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(RowOf(deleted), -1);
  EXPECT_TRUE(form->Costs.HasPending());
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  // Leaving the page or a row is refused while it can't be sent.
  EXPECT_FALSE(form->Tabs()->SelectPageByUser(0));

  test::ReferenceServer second{{.Demo = true}};
  form->Set_HttpRoot(second.HttpRoot());
  form->Record().SetCurrentUrl(form->RecordUrl("1"));
  form->JvXPBtnSave()->Click();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_FALSE(form->Costs.HasPending());
  EXPECT_EQ(StoredCosts(second), std::vector<std::string>(before.begin() + 1, before.end()));
}

// The grid of one vehicle never writes into another: a record load drops the pending line.
TEST_F(CostGridServerTest, APendingLineIsNotSentWithTheNextRecord) {
  Grid().SetCellText(LabelColumn, NewEntryRow(), "Pour le 1001");
  ASSERT_TRUE(form->Costs.HasPending());
  const std::vector<std::string> otherBefore = StoredCosts(server, "1002");
  ASSERT_TRUE(
      form->LoadRecord(form->HttpRoot() + "AxInfoVO?XMLC_OutputFormat=XML&idTVO=2&UserID=564"));
  EXPECT_FALSE(form->Costs.HasPending());
  form->JvXPBtnSave()->Click();
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(CostSheet));
  EXPECT_EQ(RowOf("Pour le 1001"), -1);
  EXPECT_EQ(StoredCosts(server, "1002"), otherBefore);
  for (const std::string& cost : StoredCosts())
    EXPECT_NE(cost.find("Pour le 1001"), 0u) << cost;
}

// Each cost save stores the totals and the net margin of the vehicle with it: an insert, an
// update, a delete (the last EXTERNE row, whose total is then 0, not NULL). After Refresh,
// a tab click sends nothing.
TEST_F(CostGridServerTest, EveryCostSaveKeepsTheStoredTotalsInStep) {
  AddCost("Essuie-glaces", "EXTERNE", "20");
  ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
  ExpectTotalsInStepWithTheRows();

  const int added = RowOf("Essuie-glaces");
  ASSERT_GE(added, 0);
  ASSERT_TRUE(Grid().SelectCellByUser(AmountColumn, added));
  Grid().SetCellText(AmountColumn, added, "310,5");
  ASSERT_TRUE(LeaveRowFor(added == 0 ? 1 : 0));
  ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
  ExpectTotalsInStepWithTheRows();

  Grid().ClickCell(0, RowOf("Essuie-glaces"));
  ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(RowOf("Essuie-glaces"), -1);
  ExpectTotalsInStepWithTheRows();

  const std::size_t logged = environment.LogMessages().size();
  form->JvXPBtnActualize()->Click();
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
  // The VO page, then the cost page and back.
  if (form->Tabs()->ActivePageIndex() != 0) {
    ASSERT_TRUE(form->Tabs()->SelectPageByUser(0));
  }
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(CostSheet));
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(0));
  EXPECT_FALSE(SentSince(logged));
  ExpectTotalsInStepWithTheRows();
}

// The row is stored, the reload after it fails: the next edit of the row updates it under the
// key the server gave, it is never inserted a second time.
TEST_F(CostGridServerTest, ARowWhoseReloadFailedIsNeverInsertedAgain) {
  const std::vector<std::string> before = StoredCosts();
  const std::string recordUrl = form->Record().CurrentUrl();
  form->Record().SetCurrentUrl(UnreachableRecord);
  AddCost("Essuie-glaces", "interne", "20");
  EXPECT_NE(form->LbDebugInfo0()->Caption(), ""); // the reload's failure
  form->Record().SetCurrentUrl(recordUrl);
  std::vector<std::string> expected = before;
  expected.push_back("Essuie-glaces=20.00");
  ASSERT_EQ(StoredCosts(), expected);

  const int added = RowOf("Essuie-glaces");
  ASSERT_GE(added, 0);
  ASSERT_TRUE(Grid().SelectCellByUser(AmountColumn, added));
  Grid().SetCellText(AmountColumn, added, "25");
  ASSERT_TRUE(LeaveRowFor(added == 0 ? 1 : 0));
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  expected.back() = "Essuie-glaces=25.00";
  EXPECT_EQ(StoredCosts(), expected);
  ExpectTotalsInStepWithTheRows();
}

// The row is stored, the update of the record's totals after it fails: Save stays on, the
// row is left only once the totals are stored, which the next save does.
TEST_F(CostGridServerTest, TotalsThatFailedToBeStoredAreSentByTheNextSave) {
  const std::string vehicles = form->Record().Pages()[0].TableName;
  form->Record().Pages()[0].TableName = "tPasDeTable"; // the server refuses the totals' update
  const int row = NewEntryRow();
  ASSERT_TRUE(Grid().SelectCellByUser(LabelColumn, row));
  Grid().SetCellText(LabelColumn, row, "Essuie-glaces");
  Grid().SetCellText(AmountColumn, row, "20");
  EXPECT_FALSE(LeaveRowFor(0));
  EXPECT_NE(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(StoredCosts().back(), "Essuie-glaces=20.00");
  EXPECT_TRUE(form->Costs.HasPending());
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  EXPECT_FALSE(form->Tabs()->SelectPageByUser(0));

  form->Record().Pages()[0].TableName = vehicles;
  form->JvXPBtnSave()->Click();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  ExpectTotalsInStepWithTheRows();
  const std::vector<std::string> stored = StoredCosts();
  EXPECT_EQ(std::count(stored.begin(), stored.end(), "Essuie-glaces=20.00"), 1);
}

// A demonstration vehicle has no VO page: its cost totals are stored all the same.
TEST_F(CostGridServerTest, ADemonstrationVehicleStoresItsCostTotals) {
  form->Record().SetCurrentUrl(form->RecordUrl("9")); // as the search sets it
  ASSERT_TRUE(form->LoadRecord(form->Record().CurrentUrl()));
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(CostSheet));
  AddCost("Plaquettes", "FIXE", "64,9");
  ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
  ExpectTotalsInStepWithTheRows("1009", false);
  Grid().ClickCell(0, RowOf("Plaquettes"));
  ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
  ExpectTotalsInStepWithTheRows("1009", false);
}

} // namespace
} // namespace orvane
