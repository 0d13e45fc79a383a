// Two users on one vehicle, against the reference server with its demo data: two editors load
// demo record 1 (idVO 1001); what the first saves is never overwritten unseen by the second,
// whose refused save reloads the vehicle with its own edits kept pending, and whose next save
// stores both.
#include "support/FormEnvironment.h"

#include "costs/CostGrid.h"
#include "form/TAxOrvane.h"
#include "record/RecordSave.h"
#include "support/DatabaseFile.h"
#include "support/FormStartUp.h"
#include "support/ReferenceServer.h"
#include "support/ReportedExceptions.h"
#include "text/Cp1252.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>

namespace orvane {
namespace {

using testing::HasSubstr;

constexpr int CostSheet = 4; // Sheet05, "Frevo"
constexpr int LabelColumn = 3, TypeColumn = 7, AmountColumn = 8;

class SaveConflictServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (auto* form : {&first, &second}) {
      *form = std::make_unique<TAxOrvane>();
      test::StartUp(**form, server);
      ASSERT_EQ((*form)->LbDebugInfo0()->Caption(), "");
    }
  }
  void TearDown() override {
    first.reset();
    second.reset();
    Application().SetCursor(TCursor::crDefault);
  }

  static TCustomEdit& Field(TAxOrvane& form, const std::string& name) {
    return form.Control<TCustomEdit>(name);
  }
  static void Save(TAxOrvane& form) { form.JvXPBtnSave()->Click(); }
  // The column of vehicle 1001 in the server's database, as text; none for NULL.
  std::optional<std::string> Stored(const std::string& column) const {
    return test::DatabaseFile(server).Value("SELECT " + column +
                                            " FROM tVehicles WHERE idVO = 1001");
  }
  double StoredNumber(const std::string& column) const {
    return std::stod(Stored(column).value_or("nan"));
  }
  // Types a cost into the new-entry row of form's grid and leaves the row, which saves it (a
  // save refused keeps the row).
  static void AddCost(TAxOrvane& form, const std::string& label, const std::string& amount) {
    if (form.Tabs()->ActivePageIndex() != CostSheet) {
      ASSERT_TRUE(form.Tabs()->SelectPageByUser(CostSheet)) << form.LbDebugInfo0()->Caption();
    }
    TNextGrid& grid = form.Control<TNextGrid>("ngFrevo");
    const int row = grid.RowCount() - 1;
    ASSERT_TRUE(grid.SelectCellByUser(LabelColumn, row));
    grid.SetCellText(LabelColumn, row, label);
    grid.SetCellText(TypeColumn, row, "Interne");
    grid.SetCellText(AmountColumn, row, amount);
    grid.SelectCellByUser(LabelColumn, 0);
  }
  double StoredCostTotal() const {
    return std::stod(test::DatabaseFile(server)
                         .Value("SELECT coalesce(sum(MontantHT), 0) FROM \"tVO - Frevo\" WHERE "
                                "idVO = 1001")
                         .value_or("nan"));
  }

  test::ReferenceServer server{{.Demo = true}};
  test::FormEnvironment environment;
  test::ReportedExceptions reportedExceptions;
  std::unique_ptr<TAxOrvane> first, second;
};

TEST_F(SaveConflictServerTest, TheSecondSaveIsRefusedKeepsItsEditsAndStoresBothNextTime) {
  Field(*first, "cPrixVente").SetText("8490");
  Save(*first);
  ASSERT_EQ(first->LbDebugInfo0()->Caption(), "");
  const std::string kms = Stored("KMS").value_or("");

  Field(*second, "cKMS").SetText("51000");
  Save(*second);
  // Refused, nothing stored, the vehicle reloaded: the first user's price shown, the mileage
  // typed still pending, and the message says what the other change was.
  EXPECT_EQ(Stored("KMS").value_or(""), kms);
  EXPECT_EQ(Field(*second, "cPrixVente").Text(), "8490.00");
  EXPECT_EQ(Field(*second, "cKMS").Text(), "51000");
  EXPECT_TRUE(second->JvXPBtnSave()->Enabled());
  const std::string message = Cp1252ToUtf8(second->LbDebugInfo0()->Caption());
  EXPECT_THAT(message, HasSubstr("Modifié à "));
  EXPECT_THAT(message, HasSubstr("poste 127.0.0.1"));
  EXPECT_THAT(message, HasSubstr("8490"));
  EXPECT_THAT(message, HasSubstr("Vos saisies sont conservées : vérifiez puis enregistrez."));

  Save(*second);
  EXPECT_EQ(second->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(StoredNumber("KMS"), 51000);
  EXPECT_EQ(StoredNumber("PrixVente"), 8490);
  EXPECT_FALSE(second->JvXPBtnSave()->Enabled());
}

TEST_F(SaveConflictServerTest, AFieldBothChangedKeepsTheUsersValueAndNamesTheOther) {
  Field(*first, "cPrixVente").SetText("8490");
  Save(*first);
  Field(*second, "cPrixVente").SetText("8150");
  Save(*second);
  EXPECT_EQ(StoredNumber("PrixVente"), 8490);
  EXPECT_EQ(Field(*second, "cPrixVente").Text(), "8150");
  EXPECT_THAT(Cp1252ToUtf8(second->LbDebugInfo0()->Caption()),
              HasSubstr("Prix vente 7990.00 -> 8490.00 (votre saisie 8150 gardée)"));
  Save(*second);
  EXPECT_EQ(StoredNumber("PrixVente"), 8150);
}

// The stale page would store a cost total and net margin without the first user's cost.
TEST_F(SaveConflictServerTest, APriceSavedAfterAnotherUsersCostKeepsTheCostInTheTotals) {
  AddCost(*first, "Pare-brise", "310.50");
  ASSERT_EQ(first->LbDebugInfo0()->Caption(), "");
  ASSERT_FALSE(first->Costs.HasPending());
  const double costs = StoredCostTotal();
  ASSERT_NEAR(StoredNumber("TotFrevo"), costs, 0.001);

  Field(*second, "cPrixVente").SetText("8490");
  Save(*second);
  EXPECT_THAT(Cp1252ToUtf8(second->LbDebugInfo0()->Caption()), HasSubstr("frais ajoutés 310.50"));
  EXPECT_EQ(Field(*second, "cPrixVente").Text(), "8490");
  Save(*second);
  EXPECT_EQ(StoredNumber("PrixVente"), 8490);
  EXPECT_NEAR(StoredNumber("TotFrevo"), costs, 0.001);
  // The net margin is the gross margin of the new price less every cost and the guarantee.
  EXPECT_NEAR(StoredNumber("MNette"),
              StoredNumber("MBrute") - costs - std::stod(Stored("PrixGarantie").value_or("0")),
              0.011);
}

TEST_F(SaveConflictServerTest, ACostLineOnAnOlderVersionIsTypedAgainAfterTheReload) {
  Field(*first, "cPrixVente").SetText("8490");
  Save(*first);
  const double costs = StoredCostTotal();
  AddCost(*second, "Pneus", "240");
  // Refused: the line waits in the reloaded grid, as typed.
  EXPECT_NEAR(StoredCostTotal(), costs, 0.001);
  EXPECT_THAT(Cp1252ToUtf8(second->LbDebugInfo0()->Caption()), HasSubstr("Modifié"));
  EXPECT_TRUE(second->Costs.HasPending());
  Save(*second);
  EXPECT_NEAR(StoredCostTotal(), costs + 240, 0.001);
  EXPECT_NEAR(StoredNumber("TotFrevo"), costs + 240, 0.001);
  EXPECT_EQ(StoredNumber("PrixVente"), 8490);
  EXPECT_FALSE(second->Costs.HasPending());
}

TEST_F(SaveConflictServerTest, ACostRowDeletedOnAnOlderVersionStaysDeletedAfterTheReload) {
  Field(*first, "cPrixVente").SetText("8490");
  Save(*first);
  const std::string rows = test::DatabaseFile(server)
                               .Value("SELECT count(*) FROM \"tVO - Frevo\" WHERE idVO = 1001")
                               .value_or("");
  ASSERT_TRUE(second->Tabs()->SelectPageByUser(CostSheet));
  TNextGrid& grid = second->Control<TNextGrid>("ngFrevo");
  const int shownRows = grid.RowCount();
  grid.ClickCell(0, 0);
  // Refused: the row stays out of the reloaded grid, its deletion held for the next save.
  EXPECT_THAT(Cp1252ToUtf8(second->LbDebugInfo0()->Caption()), HasSubstr("Modifié"));
  EXPECT_EQ(grid.RowCount(), shownRows - 1);
  EXPECT_TRUE(second->Costs.HasPending());
  Save(*second);
  EXPECT_EQ(test::DatabaseFile(server)
                .Value("SELECT count(*) FROM \"tVO - Frevo\" WHERE idVO = 1001")
                .value_or(""),
            std::to_string(std::stoi(rows) - 1));
  EXPECT_NEAR(StoredNumber("TotFrevo"), StoredCostTotal(), 0.001);
  EXPECT_EQ(StoredNumber("PrixVente"), 8490);
}

TEST_F(SaveConflictServerTest, AUsersOwnSavesInARowNeverConflict) {
  Field(*first, "cPrixVente").SetText("8490");
  Save(*first);
  ASSERT_FALSE(first->JvXPBtnSave()->Enabled()) << first->LbDebugInfo2()->Caption();
  AddCost(*first, "Vidange", "80");
  AddCost(*first, "Pneus", "240");
  ASSERT_TRUE(first->Tabs()->SelectPageByUser(0));
  Field(*first, "cKMS").SetText("51000");
  Save(*first);
  Field(*first, "cPrixVente").SetText("8590");
  Save(*first);
  EXPECT_EQ(first->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(StoredNumber("PrixVente"), 8590);
  EXPECT_EQ(StoredNumber("KMS"), 51000);
  EXPECT_NEAR(StoredNumber("TotFrevo"), StoredCostTotal(), 0.001);
}

} // namespace
} // namespace orvane
