// The stock list's rows on a reply written by the test: what is read of each row, the filters,
// the sorting and the totals, the query and the quoting of the user's values.
#include "stock/StockTable.h"
#include "stock/StockCsv.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "text/Cp1252.h"
#include "text/TextFolding.h"
#include "text/TextTools.h"

#include <fstream>
#include <gtest/gtest.h>

namespace orvane {
namespace {

// 05/01/2027 at 06:00.
const TDateTime kNow = EncodeDate(2027, 1, 5) + 0.25;

struct Vehicle {
  const char* NVO;
  const char* TypeVO;
  const char* Marque;
  const char* Modele;
  const char* Version; // UTF-8, as the other texts
  const char* Immatriculation;
  const char* DateEntree;
  const char* PrixVente;
  const char* MNette;
  const char* FlagVendu;
};

// Five vehicles; 3500 is sold.
constexpr Vehicle kVehicles[] = {
    {"3400", "1", "Alvarez", "Alba", "ALBA 1.0 T 90", "AB-000-CK", "01/12/2026", "7990",
     "1136.1699999999998", "FALSE"},
    {"900", "3", "Renault", "Mégane", "MÉGANE Estate", "EB-096-TX", "15/06/2026", "17990.5", "2000",
     "FALSE"},
    {"12000", "2", "Écurie", "Zoé", "l'a 50% off; \"spécial\"", "=HYPERLINK(1)", "", "", "",
     "FALSE"},
    {"3500", "1", "citroën", "C3", "C3 PureTech", "GN-644-QW", "02/01/2025", "5000", "100", "TRUE"},
    {"3401", "1", "Citroen", "Berlingo", "Berlingo Van", "KN-740-KU", "20/12/2026", "12000", "-300",
     "FALSE"},
};

std::string Reply() {
  std::string reply = "<AxQuery>";
  int id = 1;
  for (const Vehicle& v : kVehicles) {
    auto element = [&](const char* name, const std::string& value) {
      reply += std::string("<") + name + ">" + value + "</" + name + ">";
    };
    reply += "<AXQuery>";
    element("idtVO", std::to_string(id));
    element("idVO", std::to_string(1000 + id++));
    element("NVO", v.NVO);
    element("TypeVO", v.TypeVO);
    element("InfoMarque", Utf8ToCp1252(v.Marque));
    element("InfoModele", Utf8ToCp1252(v.Modele));
    element("InfoVersion", Utf8ToCp1252(v.Version));
    element("Immatriculation", v.Immatriculation);
    element("Chassis", std::string("XO7CHASSIS") + v.NVO);
    element("InfoCouleur", "GRIS");
    element("DateEntree", v.DateEntree);
    element("PrixVente", v.PrixVente);
    element("MNette", v.MNette);
    element("TotFrevo", "");
    element("FlagVendu", v.FlagVendu);
    element("NomImage", "");
    element("NbPhotos", "2");
    reply += "</AXQuery>";
  }
  return reply + "</AxQuery>";
}

std::vector<std::string> ShownNumbers(const StockTable& table) {
  std::vector<std::string> numbers;
  for (std::size_t position = 0; position < table.Shown().size(); ++position)
    numbers.push_back(table.ShownRow(position).NVO);
  return numbers;
}

class StockTableTest : public ::testing::Test {
protected:
  StockTableTest() { table.SetRows(ReadStockRows(Reply(), kNow)); }
  StockTable table;
};

TEST_F(StockTableTest, ReadsEachRowAndCountsDaysInStockAsTheHeaderStrip) {
  ASSERT_EQ(table.Rows().size(), 5u);
  const StockRow& alba = table.Rows()[0];
  EXPECT_EQ(alba.IdTVO, "1");
  EXPECT_EQ(alba.IdVO, "1001");
  EXPECT_EQ(alba.Type, "VO");
  EXPECT_EQ(alba.Jours, 35);
  EXPECT_EQ(alba.NbPhotos, 2);
  EXPECT_FALSE(alba.Vendu);
  EXPECT_EQ(StockCellText(alba, StockColumn::MNette), "1 136,17");
  EXPECT_EQ(StockCellText(alba, StockColumn::PrixVente), "7 990,00");
  EXPECT_EQ(table.Rows()[1].Type, "VD");
  EXPECT_EQ(table.Rows()[1].Jours, 204);
  // No entry date: 0 days, as the header strip shows it; no price: an empty cell.
  EXPECT_EQ(table.Rows()[2].Type, "VN");
  EXPECT_EQ(table.Rows()[2].Jours, 0);
  EXPECT_EQ(StockCellText(table.Rows()[2], StockColumn::PrixVente), "");
  EXPECT_TRUE(table.Rows()[3].Vendu);
  EXPECT_EQ(StockCellText(table.Rows()[4], StockColumn::MNette), "-300,00");
  EXPECT_EQ(FrenchAmount(1234567.005), "1 234 567,00");
  EXPECT_EQ(FrenchAmount(-0.001), "0,00");
}

// An entry date that the server wrote in another form is exported as written, not left out.
TEST(StockCsvTest, AnEntryDateInAnotherFormIsExportedAsWritten) {
  StockRow row;
  row.DateEntree = "2026-12-01";
  StockTable table;
  table.SetRows({row});
  const std::string csv = StockCsv(table);
  EXPECT_EQ(ListField(csv.substr(csv.find("\r\n") + 2), 8), "2026-12-01");
}

struct FilterCase {
  const char* name;
  StockFilter filter;
  std::vector<std::string> shown; // by stock number, in order
};

class StockFilterTest : public StockTableTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(StockFilterTest, ShowsTheRowsThatPass) {
  StockFilter filter = GetParam().filter;
  filter.Text = Utf8ToCp1252(filter.Text);
  table.SetFilter(filter);
  EXPECT_EQ(ShownNumbers(table), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, StockFilterTest,
    ::testing::Values(
        FilterCase{"InStockByDefault", {}, {"900", "3400", "3401", "12000"}},
        FilterCase{"SoldOnly", {.Sold = SoldFilter::Sold}, {"3500"}},
        FilterCase{
            "Everything", {.Sold = SoldFilter::All}, {"900", "3400", "3401", "3500", "12000"}},
        FilterCase{"Type", {.Type = "VD"}, {"900"}},
        FilterCase{"AccentsIgnored", {.Text = "megane"}, {"900"}},
        FilterCase{"CaseAndAccentsIgnored", {.Text = "MÉGANE estate"}, {"900"}},
        FilterCase{
            "AccentTypedForNone", {.Text = "citroën", .Sold = SoldFilter::All}, {"3401", "3500"}},
        FilterCase{"Make", {.Text = "ALVA"}, {"3400"}},
        FilterCase{"Model", {.Text = "alba"}, {"3400"}},
        FilterCase{"PartOfThePlate", {.Text = "b-000-c"}, {"3400"}},
        FilterCase{"Chassis", {.Text = "xo7chassis340"}, {"3400", "3401"}},
        FilterCase{"StockNumber", {.Text = "900"}, {"900"}},
        FilterCase{"QuoteIsAText", {.Text = "l'a"}, {"12000"}},
        FilterCase{"PercentIsAText", {.Text = "%"}, {"12000"}},
        FilterCase{"NoRow", {.Text = "zzz"}, {}},
        FilterCase{"DaysAtLeast", {.MinJours = 35}, {"900", "3400"}},
        FilterCase{"DaysAtLeastWithSold", {.Sold = SoldFilter::All, .MinJours = 205}, {"3500"}},
        FilterCase{"TypeAndText", {.Type = "VO", .Text = "c"}, {"3400", "3401"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SortCase {
  StockColumn column;
  int clicks;
  std::vector<std::string> shown;
};

class StockSortTest : public StockTableTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(StockSortTest, SortsByTheColumnsValues) {
  table.SetFilter({.Sold = SoldFilter::All});
  for (int click = 0; click < GetParam().clicks; ++click)
    table.SortBy(GetParam().column);
  EXPECT_EQ(ShownNumbers(table), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, StockSortTest,
    ::testing::Values(
        // Numbers as numbers: as texts, "12000" would come before "3400".
        SortCase{StockColumn::NVO, 0, {"900", "3400", "3401", "3500", "12000"}},
        SortCase{StockColumn::NVO, 1, {"12000", "3500", "3401", "3400", "900"}},
        // Dates as dates, none first: as texts, "01/12/2026" would come first.
        SortCase{StockColumn::DateEntree, 1, {"12000", "3500", "900", "3400", "3401"}},
        // The oldest first at the first click.
        SortCase{StockColumn::Jours, 1, {"3500", "900", "3400", "3401", "12000"}},
        SortCase{StockColumn::Jours, 2, {"12000", "3401", "3400", "900", "3500"}},
        SortCase{StockColumn::PrixVente, 1, {"12000", "3500", "3400", "3401", "900"}},
        SortCase{StockColumn::MNette, 1, {"12000", "3401", "3500", "3400", "900"}},
        // French order: accents and case after the letters, unaccented and lower case first.
        SortCase{StockColumn::Marque, 1, {"3400", "3401", "3500", "12000", "900"}},
        SortCase{StockColumn::Vendu, 1, {"900", "3400", "3401", "12000", "3500"}}));

TEST(CompareFrenchTest, OrdersByLettersThenAccentsThenCase) {
  const std::vector<std::string> ordered = {"cote", "Cote",  "coté",   "côte",    "Côte",
                                            "côté", "cotes", "Écurie", "ecusson", "Zoé"};
  for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
    const std::string a = Utf8ToCp1252(ordered[i]), b = Utf8ToCp1252(ordered[i + 1]);
    EXPECT_LT(CompareFrench(a, b), 0) << ordered[i] << " < " << ordered[i + 1];
    EXPECT_GT(CompareFrench(b, a), 0) << ordered[i + 1] << " > " << ordered[i];
  }
  EXPECT_EQ(FoldedText(Utf8ToCp1252("ŒUVRE Mégane ÆSTHÈTE")), "oeuvre megane aesthete");
}

TEST_F(StockTableTest, TheSortStaysWhileFilteringAndAnUpdatedRowTakesItsPlace) {
  table.SortBy(StockColumn::Marque);
  table.SetFilter({.Text = "citro", .Sold = SoldFilter::All});
  EXPECT_EQ(ShownNumbers(table), (std::vector<std::string>{"3401", "3500"}));
  table.SetFilter({.Sold = SoldFilter::All});
  EXPECT_EQ(ShownNumbers(table),
            (std::vector<std::string>{"3400", "3401", "3500", "12000", "900"}));

  StockRow renamed = table.Rows()[1];
  renamed.Marque = "Alfa";
  table.UpdateRow(renamed);
  EXPECT_EQ(table.Rows().size(), 5u);
  EXPECT_EQ(ShownNumbers(table),
            (std::vector<std::string>{"900", "3400", "3401", "3500", "12000"}));
  EXPECT_EQ(table.ShownPosition("2"), 0u);
}

TEST_F(StockTableTest, TotalsAreThoseOfTheRowsShown) {
  const StockTotals totals = table.Totals();
  EXPECT_EQ(totals.Count, 4u);
  EXPECT_DOUBLE_EQ(totals.PrixVente, 7990 + 17990.5 + 12000);
  EXPECT_NEAR(totals.MNette, 1136.17 + 2000 - 300, 1e-9);
  EXPECT_DOUBLE_EQ(totals.AverageJours, (35 + 204 + 0 + 16) / 4.0);
  EXPECT_EQ(table.TotalsLine(),
            Utf8ToCp1252("4 véhicules - prix de vente 37 980,50 € - marge nette 2 836,17 € - "
                         "64 jours en moyenne"));
  table.SetFilter({.Text = "zzz"});
  EXPECT_EQ(table.TotalsLine(),
            Utf8ToCp1252("0 véhicule - prix de vente 0,00 € - marge nette 0,00 € - 0 jours en "
                         "moyenne"));
}

// The CSV as Python's csv module reads it, in the dialect French spreadsheets write: ";"
// between fields, UTF-8 after a byte-order mark; each row's fields joined by "|".
TEST_F(StockTableTest, TheCsvIsReadBackAsTheRowsShown) {
  const std::string csv = StockCsv(table);
  ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  test::TempDir folder;
  const auto file = folder / "stock.csv";
  std::ofstream(file, std::ios::binary) << csv;
  const test::ProgramRun run = test::RunProgram(
      "/usr/bin/python3", {"-c",
                           "import csv, sys\n"
                           "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                           "    for row in csv.reader(f, delimiter=';'):\n"
                           "        print('|'.join(row))\n",
                           file.string()});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_EQ(
      run.Output,
      "N°|Type|Marque|Modèle|Version|Immatriculation|Couleur|Entrée|Jours|Prix de vente|"
      "Marge nette|Frevo|Photos|Vendu\n"
      "900|VD|Renault|Mégane|MÉGANE Estate|EB-096-TX|GRIS|15/06/2026|204|17990,50|2000,00||2|"
      "Non\n"
      "3400|VO|Alvarez|Alba|ALBA 1.0 T 90|AB-000-CK|GRIS|01/12/2026|35|7990,00|1136,17||2|Non\n"
      "3401|VO|Citroen|Berlingo|Berlingo Van|KN-740-KU|GRIS|20/12/2026|16|12000,00|-300,00||2|"
      "Non\n"
      // A text that a spreadsheet would run as a formula is written as a text.
      "12000|VN|Écurie|Zoé|l'a 50% off; \"spécial\"|'=HYPERLINK(1)|GRIS||0||||2|Non\n");
}

TEST(StockStatementTest, QuotesTheUsersValuesAndLeavesAWildcardSiteOut) {
  const std::string sql = StockStatement("0'7", "O'BRIEN");
  EXPECT_NE(sql.find("WHERE (Concession='0''7') AND (Site='O''BRIEN') ORDER BY NVO"),
            std::string::npos)
      << sql;
  for (const char* wildcard : {"#", "*"})
    EXPECT_NE(StockStatement("07", wildcard).find("WHERE (Concession='07') ORDER BY NVO"),
              std::string::npos);
  EXPECT_NE(StockStatement("07", "AUBENAS", "1013")
                .find("AND (Site='AUBENAS') AND (idVO=1013) ORDER BY NVO"),
            std::string::npos);
}

} // namespace
} // namespace orvane
