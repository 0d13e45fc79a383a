// The cost grid on documents written by the test: the rows and the new-entry row it loads, the
// ten totals and the month-end boundary, the statements of a line, and the line store kept
// row for row in step with the grid. The server is unreachable, so nothing is ever stored.
#include "../record/BuilderFixture.h"

#include "costs/CostGrid.h"
#include "platform/DateTime.h"
#include "record/RecordSave.h"
#include "text/Cp1252.h"

#include <gmock/gmock.h>

namespace orvane::test {
namespace {

using ::testing::ElementsAre;

// A loopback port where nothing listens: every request fails at once.
constexpr const char* UnreachableRoot = "http://127.0.0.1:1/orvane/";

struct Cost {
  std::string Key, Date, Label, Supplier, Type, Amount;
};

StructRow GridColumn(std::string name, std::string caption, std::string type,
                     std::string width = "90") {
  return {.descInfo = "gFrev",
          .txtInfo = std::move(caption),
          .vInfo = std::move(name),
          .width = std::move(width),
          .tInfo = std::move(type)};
}

// A used vehicle whose page 5 is the cost page of the table "tVO - Frevo", with the eight
// described grid columns and the stored totals as fields; page 1 holds the delivery date.
std::vector<StructRow> CostStructure(const std::string& type = "_TVO") {
  std::vector<StructRow> rows = {PageRow(type, "0", "VO", "TVO", ""),
                                 PageRow(type, "1", "VO", "VO"),
                                 PageRow(type, "5", "Frevo", "FREVO")};
  rows[2].tag = "tVO - Frevo";
  rows.push_back({.descInfo = "VO", .vInfo = "idVO", .width = "0", .tInfo = "4"});
  rows.push_back({.descInfo = "VO", .vInfo = "DateLivraison", .tInfo = "1"});
  rows.push_back({.descInfo = "FREVO", .vInfo = "idVO", .width = "0", .tInfo = "4"});
  for (const char* total :
       {"Frevo", "FrevoFixe", "FrevoInterne", "FrevoExterne", "FrevoPrevision", "FrevoTotFDM",
        "FrevoFixeFDM", "FrevoIntFDM", "FrevoExtFDM", "FrevoPrevFDM"})
    rows.push_back({.descInfo = "FREVO", .txtInfo = "", .vInfo = total, .tInfo = "5"});
  for (StructRow column :
       {GridColumn("idFrevo", "N°", "4", "0"), GridColumn("DateFrevo", "Date", "1"),
        GridColumn("LibelleFrevo", "Libelle", "2"), GridColumn("NComptable", "Compte", "2"),
        GridColumn("NomFournisseur", "Fournisseur", "2"), GridColumn("NFacture", "Facture", "2"),
        GridColumn("TypeFrevo", "Type", "2"), GridColumn("MontantHT", "Montant", "5")})
    rows.push_back(column);
  return rows;
}

using StoredTotals = std::vector<std::pair<std::string, std::string>>;

std::string CostRecord(const std::vector<Cost>& costs, const std::string& delivery = "",
                       const StoredTotals& totals = {}) {
  std::vector<std::pair<std::string, std::string>> fields = {
      {"idVO", "1234"}, {"TypeVO", "1"}, {"DateLivraison", delivery}};
  fields.insert(fields.end(), totals.begin(), totals.end());
  std::string record = RecordDocument(fields);
  std::string rows = "<FrevoS>";
  for (const Cost& cost : costs)
    rows += "<Frevo><idFrevo>" + cost.Key + "</idFrevo><DateFrevo>" + cost.Date +
            "</DateFrevo><LibelleFrevo>" + cost.Label + "</LibelleFrevo><NomFournisseur>" +
            cost.Supplier + "</NomFournisseur><TypeFrevo>" + cost.Type + "</TypeFrevo><MontantHT>" +
            cost.Amount + "</MontantHT></Frevo>";
  rows += "</FrevoS>";
  return record.insert(record.rfind("</AxInfoVO>"), rows);
}

const std::string Equipment =
    "<AxInfoEquip><ParsS>" + ParsItems("Fournisseur", {"Garage Sud", "Carrosserie Nord"}) +
    ParsItems("TypeFrevo", {"FIXE", "INTERNE", "EXTERNE", "PREVISION"}) + "</ParsS></AxInfoEquip>";

class CostGridTest : public BuilderTest {
protected:
  void SetUp() override {
    BuilderTest::SetUp();
    form->Set_HttpRoot(UnreachableRoot);
    // 10 June 2009, noon: the new-entry row's date.
    SetClock([] { return EncodeDate(2009, 6, 10) + 0.5; });
  }

  // Shows the record as a record load does and brings the cost page in front as the user
  // does.
  void ShowCosts(const std::vector<Cost>& costs, const std::string& delivery = "",
                 const StoredTotals& totals = TwoCostsTotals) {
    WriteReply("XmlStruct.xml", StructDocument(CostStructure()));
    WriteReply("XmlVO.xml", CostRecord(costs, delivery, totals));
    WriteReply("XmlEquip.xml", Equipment);
    form->ShowRecord();
    ASSERT_TRUE(form->Tabs()->SelectPageByUser(4));
  }
  // The totals stored with the record that TwoCosts make.
  static inline const StoredTotals TwoCostsTotals = {
      {"Frevo", "1419.9"}, {"FrevoFixe", "185.4"}, {"FrevoInterne", "1234.5"}};

  TNextGrid& Grid() const { return form->Control<TNextGrid>("ngFrevo"); }
  std::vector<TsLine>& Lines() const { return form->Costs.LinesFrevo; }
  std::string Total(const std::string& name) const {
    return form->Control<TCustomEdit>(name).Text();
  }
  // The keys of the grid's loaded rows, and of the lines behind them.
  std::vector<std::string> RowKeys() const {
    std::vector<std::string> keys;
    for (int row = 0; row + 1 < Grid().RowCount(); ++row) {
      EXPECT_EQ(Lines().at(row + 1).Descs[1].OrigValue, Grid().CellText(1, row)) << row;
      keys.push_back(Grid().CellText(1, row));
    }
    return keys;
  }
  int NewEntryRow() const { return Grid().RowCount() - 1; }
};

const std::vector<Cost> TwoCosts = {{"17", "02/03/2009", "Pneus", "Garage Sud", "FIXE", "185.4"},
                                    {"18", "05/03/2009", "Lavage", "", "interne", "1 234,5"}};

TEST_F(CostGridTest, LoadsTheRowsThenTheNewEntryRow) {
  ShowCosts(TwoCosts);
  ASSERT_EQ(Grid().RowCount(), 3);
  ASSERT_EQ(Lines().size(), 4u);
  EXPECT_EQ(Grid().CellText(3, 0), "Pneus");
  EXPECT_EQ(Grid().CellText(8, 0), "185.40");
  EXPECT_EQ(Grid().CellText(8, 1), "1234.50"); // the blank between thousands goes
  EXPECT_EQ(Grid().CellText(0, 0), "0");
  EXPECT_EQ(Grid().Cell(0, 0).Hint, "pour supprimer ce Frevo");
  EXPECT_EQ(Grid().CellText(0, 2), "1");
  EXPECT_EQ(Grid().Cell(0, 2).Hint, "pour ajouter un nouveau Frevo");
  EXPECT_EQ(Grid().CellText(2, 2), "10/06/2009");
  EXPECT_EQ(Grid().CellText(7, 2), "interne");
  EXPECT_EQ(Grid().Columns(3).Caption(), "Libelle");
  EXPECT_FALSE(Grid().Columns(1).Visible()); // width 0
  EXPECT_THAT(dynamic_cast<TNxComboBoxColumn&>(Grid().Columns(5)).Items(),
              ElementsAre("Garage Sud", "Carrosserie Nord"));
  // Nothing is pending from loading: not the rows, not the new-entry row's defaults, not the
  // totals, which are those stored.
  EXPECT_FALSE(form->Costs.HasPending());
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled()) << form->LbDebugInfo2()->Caption();

  // A second loading rebuilds the store and keeps the lists single.
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(0));
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(4));
  EXPECT_EQ(Lines().size(), 4u);
  EXPECT_EQ(dynamic_cast<TNxComboBoxColumn&>(Grid().Columns(7)).Items().size(), 4u);
}

TEST_F(CostGridTest, TotalsByTypeAndBeforeTheMonthEnd) {
  ShowCosts({{"1", "31/03/2009", "a", "", "FIXE", "100"},
             {"2", "01/04/2009", "b", "", "Interne", "50"},
             {"3", "10/03/2009", "c", "", "EXTERNE", "1 234.5"},
             {"4", "12/03/2009", "d", "", "", "10"},
             {"5", "pas de date", "e", "", "autre", "abc"}},
            "15/03/2009", {});
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"cFrevo", "1394.50"},        {"cFrevoFixe", "100.00"},     {"cFrevoInterne", "50.00"},
      {"cFrevoExterne", "1234.50"}, {"cFrevoPrevision", "10.00"}, {"cFrevoTotFDM", "1344.50"},
      {"cFrevoFixeFDM", "100.00"},  {"cFrevoIntFDM", "0.00"},     {"cFrevoExtFDM", "1234.50"},
      {"cFrevoPrevFDM", "10.00"}};
  for (const auto& [name, text] : expected)
    EXPECT_EQ(Total(name), text) << name;

  // The amount of a row counts as soon as it is typed; the new-entry row never counts.
  Grid().SetCellText(8, 1, "60");
  EXPECT_EQ(Total("cFrevoInterne"), "60.00");
  Grid().SetCellText(8, NewEntryRow(), "999");
  EXPECT_EQ(Total("cFrevo"), "1404.50");
}

TEST_F(CostGridTest, ADemonstrationVehicleCountsToItsOwnDeliveryDate) {
  // The VD pages show no delivery date field: the record's own date is the boundary.
  std::vector<StructRow> rows = CostStructure("_TVD");
  std::erase_if(rows, [](const StructRow& row) { return row.vInfo == "DateLivraison"; });
  Build(rows, CostRecord({{"1", "31/03/2009", "a", "", "FIXE", "100"}}, "15/03/2009"), Equipment);
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(4));
  form->Control<TCustomEdit>("cDateLivraison").SetText("15/01/2009"); // another record's
  form->Costs.UpdateCumulFrevo();
  EXPECT_EQ(Total("cFrevoTotFDM"), "100.00");
}

// A sum of zero shows as "", the record stores 0.00 or nothing: the same amount.
TEST_F(CostGridTest, ShowingStoredTotalsQueuesNoUpdate) {
  for (const StoredTotals& stored : {StoredTotals{{"Frevo", "0.00"}}, StoredTotals{}}) {
    ShowCosts({}, "", stored);
    EXPECT_FALSE(form->Saving.HasPending(5)) << form->Record().Pages()[5].SqlText;
    EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
  }
  ShowCosts(TwoCosts);
  EXPECT_FALSE(form->Saving.HasPending(5)) << form->Record().Pages()[5].SqlText;
  // Totals that differ from the stored ones are brought up to date with the record.
  ShowCosts(TwoCosts, "", {{"Frevo", "100"}});
  EXPECT_NE(form->Record().Pages()[5].SqlText.find("Frevo=1419.90"), std::string::npos)
      << form->Record().Pages()[5].SqlText;
}

struct StatementCase {
  std::string Name;
  int Row; // -1: the new-entry row
  int Column;
  std::string Text;
  std::string Statement;
};

void PrintTo(const StatementCase& c, std::ostream* out) {
  *out << c.Name;
}

class CostStatementTest : public CostGridTest,
                          public ::testing::WithParamInterface<StatementCase> {};

TEST_P(CostStatementTest, IsBuiltFromTheEditedCell) {
  const StatementCase& c = GetParam();
  ShowCosts(TwoCosts);
  const int row = c.Row < 0 ? NewEntryRow() : c.Row;
  Grid().SetCellText(c.Column, row, c.Text);
  EXPECT_EQ(Lines().at(row + 1).SqlText, c.Statement);
  EXPECT_EQ(form->LbDebugInfo1()->Caption(), c.Statement);
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CostStatementTest,
    ::testing::Values(
        StatementCase{"LabelByKey", 0, 3, "Pneus d'hiver",
                      "Update [tVO - Frevo] set LibelleFrevo='Pneus d''hiver' where (idFrevo=17)"},
        StatementCase{"AmountWithAPoint", 1, 8, "12,5",
                      "Update [tVO - Frevo] set MontantHT=12.50 where (idFrevo=18)"},
        StatementCase{"ClearedDate", 0, 2, "",
                      "Update [tVO - Frevo] set DateFrevo=NULL where (idFrevo=17)"},
        StatementCase{"ConditionTypedAsALabel", 0, 3, "0 where (1=1) --",
                      "Update [tVO - Frevo] set LibelleFrevo='0 where (1=1) --' where "
                      "(idFrevo=17)"},
        StatementCase{"AmountWithGroupBlanks", 0, 8, "7 690,50",
                      "Update [tVO - Frevo] set MontantHT=7690.50 where (idFrevo=17)"},
        StatementCase{"NewEntry", -1, 3, "Vidange",
                      "Insert into [tVO - Frevo] (DateFrevo,LibelleFrevo,TypeFrevo,MontantHT, "
                      "idVO, idFrevo ) Values (#06/10/2009#,'Vidange','interne',0.00, 1234, "
                      ":NewID)"}),
    [](const auto& info) { return info.param.Name; });

struct RefusalCase {
  std::string Name;
  int Row; // -1: the new-entry row
  int Column;
  std::string Text;
  std::string Reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.Name;
}

class CostRefusalTest : public CostGridTest, public ::testing::WithParamInterface<RefusalCase> {};

// A date cell that holds no date or an amount cell no number keeps what was typed, shown as
// typed, and its line is refused with the reason when saved: nothing is sent, neither NULL
// nor 0.00.
TEST_P(CostRefusalTest, KeepsTheTextAndRefusesTheLine) {
  const RefusalCase& c = GetParam();
  ShowCosts(TwoCosts);
  const int row = c.Row < 0 ? NewEntryRow() : c.Row;
  Grid().SetCellText(3, row, "Pneus neige"); // a change the line would otherwise send
  Grid().SetCellText(c.Column, row, c.Text);
  const TsLine& line = Lines().at(static_cast<std::size_t>(row) + 1);
  EXPECT_EQ(line.SqlText, "");
  EXPECT_EQ(line.Descs.at(static_cast<std::size_t>(c.Column)).CurValue, c.Text);
  EXPECT_EQ(Grid().CellText(c.Column, row), c.Text);
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  form->JvXPBtnSave()->Click();
  EXPECT_NE(form->LbDebugInfo0()->Caption().find(Utf8ToCp1252(c.Reason)), std::string::npos)
      << form->LbDebugInfo0()->Caption();
  EXPECT_TRUE(form->Costs.HasPending());
  // Leaving the row is refused too.
  EXPECT_FALSE(Grid().SelectCellByUser(3, row == 0 ? 1 : 0));
  for (const std::string& message : environment.LogMessages())
    EXPECT_FALSE(message.starts_with("HttpExecute")) << message;
}

INSTANTIATE_TEST_SUITE_P(Cells, CostRefusalTest,
                         ::testing::Values(RefusalCase{"ConditionTypedAsAnAmount", 0, 8,
                                                       "0 where (1=1) --",
                                                       "du champ MontantHT n'est pas un nombre"},
                                           RefusalCase{"TwoDecimalMarks", 1, 8, "12,5.3",
                                                       "du champ MontantHT n'est pas un nombre"},
                                           RefusalCase{"LettersAsANewAmount", -1, 8, "vingt",
                                                       "du champ MontantHT n'est pas un nombre"},
                                           RefusalCase{"ThirtyFirstOfFebruary", 0, 2, "31/02/2019",
                                                       "du champ DateFrevo n'est pas une date"},
                                           RefusalCase{"NoMonthNorDay", 1, 2, "99/99/9999",
                                                       "du champ DateFrevo n'est pas une date"},
                                           RefusalCase{"ZeroDateAsANewDate", -1, 2, "00/00/0000",
                                                       "du champ DateFrevo n'est pas une date"}),
                         [](const auto& info) { return info.param.Name; });

// An amount typed is shown as the loaded amounts are, once taken by the grid.
TEST_F(CostGridTest, ATypedAmountIsShownWithTwoDecimals) {
  ShowCosts(TwoCosts);
  Grid().SetCellText(8, 0, "310,5");
  EXPECT_EQ(Grid().CellText(8, 0), "310.50");
  EXPECT_EQ(Lines()[1].SqlText, "Update [tVO - Frevo] set MontantHT=310.50 where (idFrevo=17)");
  Grid().SetCellText(8, NewEntryRow(), "20");
  EXPECT_EQ(Grid().CellText(8, NewEntryRow()), "20.00");
  {
    ScopedRegionalSettings comma(RegionalSettings{.DecimalSeparator = ','});
    Grid().SetCellText(8, 1, "7 690.5");
    EXPECT_EQ(Grid().CellText(8, 1), "7690,50");
  }
}

// The last month of the calendar has no month after it: nothing counts before the month end,
// and nothing throws.
TEST_F(CostGridTest, ADeliveryInDecember9999CountsNothingBeforeTheMonthEnd) {
  for (const std::string delivery : {"01/12/9999", "31/12/9999"}) {
    ShowCosts(TwoCosts, delivery);
    EXPECT_EQ(Total("cFrevo"), "1419.90") << delivery;
    for (const char* name :
         {"cFrevoTotFDM", "cFrevoFixeFDM", "cFrevoIntFDM", "cFrevoExtFDM", "cFrevoPrevFDM"})
      EXPECT_EQ(Total(name), "0.00") << delivery << " " << name;
  }
}

// A total that drops to zero is stored as 0.00, as the stored zeros are, never as NULL.
TEST_F(CostGridTest, ATotalDroppingToZeroIsWrittenAsZero) {
  ShowCosts(TwoCosts);
  Grid().SetCellText(8, 0, "0");
  EXPECT_EQ(Total("cFrevoFixe"), "0.00");
  EXPECT_NE(form->Record().Pages()[5].SqlText.find("FrevoFixe=0.00"), std::string::npos)
      << form->Record().Pages()[5].SqlText;
  EXPECT_EQ(form->Record().Pages()[5].SqlText.find("NULL"), std::string::npos)
      << form->Record().Pages()[5].SqlText;
}

TEST_F(CostGridTest, UndoingAnEditOrPassingThroughTheNewEntryRowLeavesNothingPending) {
  ShowCosts(TwoCosts);
  Grid().SetCellText(3, 0, "Pneus neufs");
  ASSERT_TRUE(form->JvXPBtnSave()->Enabled());
  Grid().SetCellText(3, 0, "Pneus");
  EXPECT_EQ(Lines()[1].SqlText, "");
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());

  // The user enters the new-entry row and leaves it: its defaults are no entry.
  EXPECT_TRUE(Grid().SelectCellByUser(3, NewEntryRow()));
  Grid().SetCellText(8, NewEntryRow(), "0");
  Grid().SetCellText(7, NewEntryRow(), "interne");
  EXPECT_TRUE(Grid().SelectCellByUser(3, 0));
  EXPECT_FALSE(form->Costs.HasPending());
  for (const std::string& message : environment.LogMessages())
    EXPECT_FALSE(message.starts_with("HttpExecute")) << message;
}

// Each deleted row takes its own line with it: the rows after it keep editing their own keys,
// and every DELETE, held while the server can't be reached, names the row it removed.
TEST_F(CostGridTest, DeletesKeepEveryRowWithItsLine) {
  struct Sequence {
    std::vector<int> DeletedRows;
    std::vector<std::string> KeptKeys;
  };
  for (const Sequence& sequence :
       {Sequence{{0}, {"12", "13", "14"}}, Sequence{{1, 1}, {"11", "14"}},
        Sequence{{3, 0, 1}, {"12"}}, Sequence{{0, 0, 0, 0}, {}}}) {
    ShowCosts({{"11", "01/03/2009", "a", "", "FIXE", "1"},
               {"12", "01/03/2009", "b", "", "FIXE", "2"},
               {"13", "01/03/2009", "c", "", "FIXE", "3"},
               {"14", "01/03/2009", "d", "", "FIXE", "4"}},
              "", {{"Frevo", "10"}, {"FrevoFixe", "10"}});
    for (int row : sequence.DeletedRows)
      Grid().ClickCell(0, row);
    EXPECT_EQ(RowKeys(), sequence.KeptKeys);
    EXPECT_TRUE(form->Costs.HasPending());
    EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
    if (!sequence.KeptKeys.empty()) {
      Grid().SetCellText(3, 0, "edited");
      EXPECT_EQ(Lines()[1].SqlText, "Update [tVO - Frevo] set LibelleFrevo='edited' where "
                                    "(idFrevo=" +
                                        sequence.KeptKeys.front() + ")");
    }
    // The new-entry row is never deleted.
    Grid().ClickCell(0, NewEntryRow());
    EXPECT_EQ(RowKeys(), sequence.KeptKeys);
  }
}

TEST_F(CostGridTest, ARecordLoadDropsEveryLineAndHeldDelete) {
  ShowCosts(TwoCosts);
  Grid().ClickCell(0, 0);
  Grid().SetCellText(3, 0, "edited");
  ASSERT_TRUE(form->Costs.HasPending());
  form->ShowRecord();
  EXPECT_FALSE(form->Costs.HasPending());
  EXPECT_EQ(Grid().RowCount(), 0);
  EXPECT_LE(Lines().size(), 1u);
}

TEST_F(CostGridTest, ANewRecordShowsNoCostRows) {
  ShowCosts(TwoCosts);
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(0));
  form->JvXPBtnNewVO()->Click();
  ASSERT_TRUE(form->Record().NewRecord());
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(4));
  EXPECT_EQ(Grid().RowCount(), 0);
  EXPECT_NE(form->LbDebugInfo0()->Caption().find("Enregistrez d'abord"), std::string::npos);
  EXPECT_FALSE(form->Costs.HasPending());
}

} // namespace
} // namespace orvane::test
