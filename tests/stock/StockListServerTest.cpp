// The stock list against the reference server with its demo data: record 1 (stock number 3400)
// of site AUBENAS in concession 07 is shown; the site holds ten vehicles, 3436 is record 13.
#include "search/SearchFixture.h"

#include "record/RecordSave.h"
#include "stock/StockList.h"
#include "support/FileBytes.h"
#include "support/FormStartUp.h"
#include "support/RecordingDesktop.h"
#include "support/TempDir.h"
#include "text/Cp1252.h"

#include <gmock/gmock.h>

namespace orvane {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class StockListTest : public test::SearchFixture {
protected:
  StockList& List() const { return form->Stock; }
  // The position among the rows shown of stock number nvo.
  std::size_t PositionOf(const std::string& nvo) const {
    const StockTable& table = List().Table();
    for (std::size_t position = 0; position < table.Shown().size(); ++position)
      if (table.ShownRow(position).NVO == nvo) return position;
    ADD_FAILURE() << nvo << " is not shown";
    return 0;
  }
  const StockRow& RowOf(const std::string& nvo) const {
    return List().Table().ShownRow(PositionOf(nvo));
  }
};

TEST_F(StockListTest, TheButtonLoadsTheVehiclesOfTheUsersSite) {
  form->Control<TJvXPButton>("JvXPBtnStock").Click();
  ASSERT_TRUE(List().Loaded());
  EXPECT_EQ(List().Status(), "");
  EXPECT_EQ(std::to_string(List().Table().Rows().size()),
            Sql("SELECT count(*) FROM tVehicles WHERE Concession='07' AND Site='AUBENAS'"));
  EXPECT_EQ(std::to_string(List().Table().Shown().size()),
            Sql("SELECT count(*) FROM tVehicles WHERE Concession='07' AND Site='AUBENAS' AND "
                "NOT FlagVendu"));
  const StockRow& alba = RowOf("3400");
  EXPECT_EQ(alba.IdTVO, "1");
  EXPECT_EQ(alba.Type, "VO");
  EXPECT_EQ(alba.Modele, "Alba");
  EXPECT_EQ(alba.Immatriculation, Sql("SELECT Immatriculation FROM tVehicles WHERE idtVO=1"));
  const std::string entry = Sql("SELECT DateEntree FROM tVehicles WHERE idtVO=1").value();
  EXPECT_EQ(alba.DateEntree,
            entry.substr(8, 2) + "/" + entry.substr(5, 2) + "/" + entry.substr(0, 4));
  EXPECT_EQ(std::to_string(alba.NbPhotos),
            Sql("SELECT count(*) FROM [tVO - Liens Images] WHERE idVO=1001"));
  EXPECT_EQ(alba.NomImage, "V0001001-01");
  EXPECT_NEAR(alba.PrixVente.value(), 7990, 1e-9);
  EXPECT_EQ(RowOf("3412").Type, "VN");
  EXPECT_EQ(RowOf("3424").Type, "VD");
}

// The user's values are quoted by the one writer: the server runs the statement and finds no
// vehicle of a site that has none.
TEST_F(StockListTest, AQuoteInTheSiteIsATextOfTheStatement) {
  form.reset();
  form = std::make_unique<TAxOrvane>();
  test::StartUp(*form, test::ServerSettings(server, {{"site", "O'BRIEN"}}));
  EXPECT_TRUE(List().LoadStock()) << List().Status();
  EXPECT_EQ(List().Table().Rows().size(), 0u);
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
}

TEST_F(StockListTest, AWildcardSiteListsTheWholeConcession) {
  form.reset();
  form = std::make_unique<TAxOrvane>();
  test::StartUp(*form, test::ServerSettings(server, {{"site", "*"}}));
  ASSERT_TRUE(List().LoadStock()) << List().Status();
  EXPECT_EQ(std::to_string(List().Table().Rows().size()),
            Sql("SELECT count(*) FROM tVehicles WHERE Concession='07'"));
}

TEST_F(StockListTest, OpeningARowSavesWhatIsPendingFirst) {
  ASSERT_TRUE(List().LoadStock());
  Field("cInfoCouleur").SetText("VERT D'EAU");
  ASSERT_TRUE(form->JvXPBtnSave()->Enabled());
  ASSERT_TRUE(List().OpenShown(PositionOf("3436")));
  EXPECT_EQ(Sql("SELECT InfoCouleur FROM tVehicles WHERE idtVO=1"), "VERT D'EAU");
  EXPECT_EQ(form->LbIdTVO()->Caption(), "13");
  EXPECT_EQ(Field("cNVO").Text(), "3436");
  EXPECT_EQ(form->Record().CurrentUrl(), form->RecordUrl("13"));
  EXPECT_EQ(List().OpenedIdTVO(), "13");
  EXPECT_FALSE(List().StatusIsError());
  // The save of record 1 shows in its row.
  EXPECT_EQ(RowOf("3400").Couleur, "VERT D'EAU");
}

TEST_F(StockListTest, AFailedSaveKeepsTheRecordAndTheList) {
  ASSERT_TRUE(List().LoadStock());
  const std::string url = form->Record().CurrentUrl();
  Field("cDateEntree").SetText("31/02/2019");
  EXPECT_FALSE(List().OpenShown(PositionOf("3436")));
  EXPECT_EQ(form->LbIdTVO()->Caption(), "1");
  EXPECT_EQ(Field("cNVO").Text(), "3400");
  EXPECT_EQ(Field("cDateEntree").Text(), "31/02/2019");
  EXPECT_EQ(form->Record().CurrentUrl(), url);
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  EXPECT_EQ(List().OpenedIdTVO(), "");
  EXPECT_TRUE(List().StatusIsError());
  EXPECT_THAT(List().Status(), StartsWith(Utf8ToCp1252("Le véhicule N° 3436 n'est pas ouvert : ")));
  EXPECT_THAT(List().Status(), HasSubstr("31/02/2019"));
  EXPECT_EQ(List().Table().Rows().size(), 10u);
}

TEST_F(StockListTest, ASavedPageUpdatesItsRow) {
  ASSERT_TRUE(List().LoadStock());
  Field("cPrixVente").SetText("8 490,50");
  form->JvXPBtnSave()->Click();
  ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_NEAR(RowOf("3400").PrixVente.value(), 8490.5, 1e-9);
  EXPECT_EQ(List().Table().Rows().size(), 10u);
}

TEST_F(StockListTest, TheExportWritesTheRowsShownWhereTheSaveDialogSays) {
  test::RecordingDesktop desktop;
  ASSERT_TRUE(List().LoadStock());
  List().SetFilter({.Text = "alba"});
  EXPECT_FALSE(List().ExportCsv()); // the user cancels
  EXPECT_EQ(desktop.savesOffered, std::vector<std::string>{"stock.csv"});
  EXPECT_EQ(List().Status(), "");

  test::TempDir folder;
  desktop.saveFile = (folder / "liste.csv").string();
  ASSERT_TRUE(List().ExportCsv());
  const std::string csv = test::ReadFileBytes(folder / "liste.csv");
  EXPECT_THAT(csv, StartsWith("\xEF\xBB\xBFN\xC2\xB0;Type;Marque;"));
  EXPECT_THAT(csv, HasSubstr("\r\n3400;VO;"));
  EXPECT_EQ(csv.find("\r\n3412;"), std::string::npos);
  EXPECT_EQ(List().Status(), Utf8ToCp1252("1 ligne exportée dans ") + *desktop.saveFile);
  EXPECT_FALSE(List().StatusIsError());

  desktop.saveFile = (folder / "missing" / "liste.csv").string();
  EXPECT_FALSE(List().ExportCsv());
  EXPECT_TRUE(List().StatusIsError());
  EXPECT_THAT(List().Status(), StartsWith(Utf8ToCp1252("Liste du stock non exportée : ")));
}

TEST_F(StockListTest, ASavedCostUpdatesTheTotalsOfItsRow) {
  ASSERT_TRUE(List().LoadStock());
  const double before = RowOf("3400").TotFrevo.value();
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(4)); // the costs
  TNextGrid& grid = form->Control<TNextGrid>("ngFrevo");
  const int newEntry = grid.RowCount() - 1;
  ASSERT_TRUE(grid.SelectCellByUser(3, newEntry));
  grid.SetCellText(3, newEntry, "Lavage");
  grid.SetCellText(8, newEntry, "45,5");
  ASSERT_TRUE(grid.SelectCellByUser(3, 0)); // the row left is saved
  ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_NEAR(RowOf("3400").TotFrevo.value(), before + 45.5, 1e-9);
  EXPECT_EQ(std::to_string(RowOf("3400").MNette.value()),
            std::to_string(std::stod(Sql("SELECT MNette FROM tVehicles WHERE idtVO=1").value())));
}

TEST_F(StockListTest, AServerOutOfReachKeepsTheRowsAndTellsWhy) {
  ASSERT_TRUE(List().LoadStock());
  server.Stop();
  form->Control<TJvXPButton>("JvXPBtnStock").Click();
  EXPECT_TRUE(List().StatusIsError());
  EXPECT_THAT(List().Status(), StartsWith(Utf8ToCp1252("Liste du stock non chargée : ")));
  EXPECT_GT(List().Status().size(), Utf8ToCp1252("Liste du stock non chargée : ").size());
  EXPECT_EQ(List().Table().Rows().size(), 10u);
}

} // namespace
} // namespace orvane
