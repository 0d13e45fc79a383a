// VAT and margins: the worked examples in both VAT modes, negative margins, a record without a
// reconditioning total, another VAT rate, the comma as decimal separator, and when nothing
// is computed.
#include "RulesFixture.h"

#include "record/LoadingGuard.h"
#include "rules/VatMargins.h"

#include <optional>

namespace orvane {
namespace {

constexpr int VatOnMargin = 0, WithoutVat = 1, NoMode = -1; // item indexes of cModeTVA

class VatMarginsTest : public test::RulesFixture {
protected:
  VatMarginsTest() { Named<TNxComboBox>("cModeTVA").SetItems({"TVA sur marge", "Hors TVA"}); }
  // A record with the reconditioning total frevo, or none, and fields bound.
  void SetRecord(std::optional<std::string> frevo,
                 const std::vector<test::BoundField>& fields = {}) {
    if (frevo)
      Build(fields, {{"Frevo", *frevo}});
    else
      Build(fields);
  }
  std::vector<std::string> Results() {
    return {Named("cTotFrevo").Text(), Named("ccTVA").Text(), Named("cMBrute").Text(),
            Named("cMNette").Text()};
  }
};

struct MarginCase : test::NamedCase {
  double RatePercent;
  int Mode;
  std::string Vente, Reprise, TPVO, Garantie;
  std::optional<std::string> Frevo;
  std::vector<std::string> Expected; // reconditioning total, VAT, gross and net margins
};

class MarginCaseTest : public VatMarginsTest, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(MarginCaseTest, ComputesFromThePricesAndTheStoredTotal) {
  const MarginCase& c = GetParam();
  form->Margins.VatRatePercent = c.RatePercent;
  SetRecord(c.Frevo, {{1, "cPrixVente", {}, dtReal}});
  Named<TNxComboBox>("cModeTVA").SetItemIndex(c.Mode);
  Named("cPrixVente").SetText(c.Vente);
  Named("cPrixReprise").SetText(c.Reprise);
  Named("cTPVO").SetText(c.TPVO);
  Named("cPrixGarantie").SetText(c.Garantie);
  EXPECT_EQ(Results(), c.Expected);
  EXPECT_EQ(Row(1, "cPrixVente").CurValue, c.Vente);
}

INSTANTIATE_TEST_SUITE_P(Examples, MarginCaseTest,
                         ::testing::Values(MarginCase{{"VatOnMargin"},
                                                      19.6,
                                                      VatOnMargin,
                                                      "900",
                                                      "600",
                                                      "50",
                                                      "20",
                                                      "40",
                                                      {"40.00", "49.16", "300.84", "240.84"}},
                                           MarginCase{{"WithoutVat"},
                                                      19.6,
                                                      WithoutVat,
                                                      "900",
                                                      "600",
                                                      "50",
                                                      "20",
                                                      "40",
                                                      {"40.00", "0.00", "292.64", "232.64"}},
                                           MarginCase{{"WithoutVatNoCostsNetIsGross"},
                                                      19.6,
                                                      WithoutVat,
                                                      "900",
                                                      "600",
                                                      "",
                                                      "",
                                                      "",
                                                      {"0.00", "0.00", "250.84", "250.84"}},
                                           MarginCase{{"NoModeChosenCountsVat"},
                                                      19.6,
                                                      NoMode,
                                                      "900",
                                                      "600",
                                                      "50",
                                                      "20",
                                                      "40",
                                                      {"40.00", "49.16", "300.84", "240.84"}},
                                           MarginCase{{"SaleBelowTradeIn"},
                                                      19.6,
                                                      VatOnMargin,
                                                      "500",
                                                      "600",
                                                      "",
                                                      "",
                                                      "0",
                                                      {"0.00", "-16.39", "-83.61", "-83.61"}},
                                           MarginCase{{"NoStoredTotal"},
                                                      19.6,
                                                      VatOnMargin,
                                                      "900",
                                                      "600",
                                                      "50",
                                                      "20",
                                                      std::nullopt,
                                                      {"0.00", "49.16", "300.84", "280.84"}},
                                           MarginCase{{"NotANumberCountsZero"},
                                                      19.6,
                                                      VatOnMargin,
                                                      "900",
                                                      "abc",
                                                      "5O",
                                                      "",
                                                      "4O",
                                                      {"0.00", "147.49", "752.51", "752.51"}},
                                           MarginCase{{"TwentyPercent"},
                                                      20,
                                                      VatOnMargin,
                                                      "900",
                                                      "600",
                                                      "50",
                                                      "20",
                                                      "40",
                                                      {"40.00", "50.00", "300.00", "240.00"}}),
                         [](const auto& info) { return info.param.Name; });

// The pages show reals with "." whatever the user's separator; the results use the user's.
TEST_F(VatMarginsTest, CommaUserReadsPricesShownWithAPoint) {
  SetRegionalSettings({.DecimalSeparator = ','});
  SetRecord("40,00");
  Named<TNxComboBox>("cModeTVA").SetItemIndex(VatOnMargin);
  Named("cPrixVente").SetText("900.00");
  Named("cPrixReprise").SetText("600,00");
  Named("cTPVO").SetText("50.00");
  Named("cPrixGarantie").SetText("20.00");
  EXPECT_EQ(Results(), (std::vector<std::string>{"40,00", "49,16", "300,84", "240,84"}));
}

TEST_F(VatMarginsTest, EveryChangeRecomputesAllFourWithALogLine) {
  SetRecord("40");
  Named<TNxComboBox>("cModeTVA").SetItemIndex(VatOnMargin);
  Named("cPrixReprise").SetText("600");
  auto computed = [this] {
    std::vector<std::string> lines;
    for (const std::string& message : LogMessages())
      if (message.starts_with("UpdateTVAetMarges - ")) lines.push_back(message);
    return lines;
  };
  const auto before = computed().size();
  Named("cPrixVente").SetText("900");
  const auto lines = computed();
  EXPECT_EQ(
      std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()),
      (std::vector<std::string>{
          "UpdateTVAetMarges - Frevo : 40.00", "UpdateTVAetMarges - TVA : 49.16",
          "UpdateTVAetMarges - MBrute : 250.84", "UpdateTVAetMarges - MNette : 210.84"}));
  Named<TNxComboBox>("cModeTVA").SetItemIndex(WithoutVat);
  EXPECT_EQ(computed().size(), before + 8);
  EXPECT_EQ(Named("ccTVA").Text(), "0.00");
}

TEST_F(VatMarginsTest, EmptyModeListRefreshesOnlyTheTotal) {
  SetRecord("40");
  Named<TNxComboBox>("cModeTVA").ClearItems();
  for (const char* name : {"ccTVA", "cMBrute", "cMNette"})
    Named(name).SetText("kept");
  Named("cPrixVente").SetText("900");
  EXPECT_EQ(Results(), (std::vector<std::string>{"40.00", "kept", "kept", "kept"}));
}

// While a new record is created the record document is still the previous vehicle's: its
// reconditioning total must not reach the new record's margins.
TEST_F(VatMarginsTest, NewRecordHasNoReconditioningTotal) {
  SetRecord("185.40");
  form->Record().SetNewRecord(true);
  Named<TNxComboBox>("cModeTVA").SetItemIndex(VatOnMargin);
  Named("cPrixReprise").SetText("600");
  Named("cPrixVente").SetText("900");
  EXPECT_EQ(Results(), (std::vector<std::string>{"0.00", "49.16", "250.84", "250.84"}));
}

TEST_F(VatMarginsTest, NothingWhileAPageIsBuilt) {
  SetRecord("40");
  const auto designed = Results();
  {
    LoadingGuard loading(form->Record());
    Named("cPrixVente").SetText("900");
    EXPECT_EQ(Results(), designed);
  }
  form->Margins.UpdateTVAetMarges();
  EXPECT_EQ(Results(), (std::vector<std::string>{"40.00", "147.49", "752.51", "712.51"}));
}

} // namespace
} // namespace orvane
