// The header strip: stock number, colour, power and mileage by vehicle type, days in stock
// against a fixed clock.
#include "RulesFixture.h"

#include "platform/DateTime.h"
#include "platform/RegionalSettings.h"
#include "support/ScopedRegionalSettings.h"

namespace orvane {
namespace {

class HeaderSummaryTest : public test::RulesFixture {
protected:
  ~HeaderSummaryTest() override { SetClock({}); }
};

TEST_F(HeaderSummaryTest, StockNumberFollowsEveryKeystrokeAndIsRecorded) {
  Build({{1, "cNVO"}});
  auto& stockNumber = Named("cNVO");
  for (const std::string text : {"4", "48", "481"}) {
    stockNumber.SetText(text);
    EXPECT_EQ(Named("xcInfoNVO").Text(), text);
  }
  EXPECT_EQ(Row(1, "cNVO").CurValue, "481");
}

TEST_F(HeaderSummaryTest, ColourShowsTypedAndChosenText) {
  Build({{1, "cInfoCouleur"}});
  auto& colour = Named<TNxComboBox>("cInfoCouleur");
  // A box without items records nothing, but the header still shows its text.
  colour.ClearItems();
  colour.SetText("Bleu nuit");
  EXPECT_EQ(Named("xcInfoCouleur").Text(), "Bleu nuit");
  EXPECT_EQ(Row(1, "cInfoCouleur").CurValue, "");
  colour.SetItems({"Blanc", "Gris métal"});
  colour.SetItemIndex(1);
  EXPECT_EQ(Named("xcInfoCouleur").Text(), "Gris métal");
  EXPECT_EQ(Row(1, "cInfoCouleur").CurValue, "Gris métal");
}

struct PowerCase : test::NamedCase {
  std::string TypeSuffix, Changed; // the field whose change is last
  std::string Expected;
};

class PowerMileageTest : public HeaderSummaryTest,
                         public ::testing::WithParamInterface<PowerCase> {};

TEST_P(PowerMileageTest, ShowsTheFieldsOfTheVehicleType) {
  const PowerCase& c = GetParam();
  const std::pair<std::string, std::string> values[] = {
      {"cCV", "110"}, {"cKMS", ""}, {"cVDCV", "7"}, {"cVDKMS", "850"}};
  std::vector<test::BoundField> fields;
  for (const auto& [name, value] : values)
    fields.push_back({name.starts_with("cVD") ? 2 : 1, name});
  Build(fields);
  form->Record().SetTypeSuffix("_TVN");
  for (const auto& [name, value] : values)
    if (name != c.Changed) Named(name).SetText(value);
  Named("xcInfoPKMS").SetText("previous");
  form->Record().SetTypeSuffix(c.TypeSuffix);
  for (const auto& [name, value] : values)
    if (name == c.Changed) Named(name).SetText(value);
  EXPECT_EQ(Named("xcInfoPKMS").Text(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Types, PowerMileageTest,
    ::testing::Values(PowerCase{{"UsedWithoutMileage"}, "_TVO", "cCV", "110 cv -  kms"},
                      PowerCase{
                          {"DemonstrationFromItsOwnPage"}, "_TVD", "cVDKMS", "7 cv - 850 kms"},
                      PowerCase{{"UsedPageChangeOnDemonstration"}, "_TVD", "cCV", "7 cv - 850 kms"},
                      PowerCase{{"OrderHasNone"}, "_TVN", "cVDCV", ""}),
    [](const auto& info) { return info.param.Name; });

TEST_F(HeaderSummaryTest, PowerAndMileageRightWhicheverComesFirst) {
  Build({{1, "cCV"}, {1, "cKMS"}});
  Named("cKMS").SetText("85000");
  Named("cCV").SetText("90");
  EXPECT_EQ(Named("xcInfoPKMS").Text(), "90 cv - 85000 kms");
  EXPECT_EQ(Row(1, "cKMS").CurValue, "85000");
  EXPECT_EQ(Row(1, "cCV").CurValue, "90");
}

struct DaysCase : test::NamedCase {
  int DaysBefore;    // entry date, days before today
  double TimeOfDay;  // of now, as a fraction of the day
  std::string Entry; // entry text instead of a date when not empty
  std::string Expected;
};

class DaysInStockTest : public HeaderSummaryTest, public ::testing::WithParamInterface<DaysCase> {};

TEST_P(DaysInStockTest, CountsFromMidnightOfTheEntryDate) {
  const DaysCase& c = GetParam();
  const TDateTime today = EncodeDate(2026, 3, 1);
  SetClock([&] { return today + c.TimeOfDay; });
  Build({{1, "cDateEntree", {}, dtDate}});
  Named("xcInfoNbJours").SetText("previous");
  Named("cDateEntree")
      .SetText(c.Entry.empty() ? FormatDateTime("dd/mm/yyyy", today - c.DaysBefore) : c.Entry);
  EXPECT_EQ(Named("xcInfoNbJours").Text(), c.Expected);
  EXPECT_EQ(Row(1, "cDateEntree").CurValue,
            c.Entry == TNxDatePicker::EmptyMask ? "" : Named("cDateEntree").Text());
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DaysInStockTest,
    ::testing::Values(
        DaysCase{{"YesterdayMorning"}, 1, 0.25, "", "1 jour"},
        DaysCase{{"YesterdayAfternoon"}, 1, 0.75, "", "2 jours"},
        DaysCase{{"ThirtyDaysMorning"}, 30, 0.4, "", "30 jours"},
        DaysCase{{"ThirtyDaysAfternoon"}, 30, 0.6, "", "31 jours"},
        DaysCase{{"HalfGoesToEven"}, 30, 0.5, "", "30 jours"},
        DaysCase{{"HalfGoesToEvenUp"}, 31, 0.5, "", "32 jours"},
        DaysCase{{"TomorrowIsZero"}, -1, 0.9, "", "0 jour"},
        DaysCase{{"EmptyPicker"}, 0, 0.9, std::string(TNxDatePicker::EmptyMask), "0 jour"},
        DaysCase{{"NotADate"}, 0, 0.9, "32/13/2025", "0 jour"}),
    [](const auto& info) { return info.param.Name; });

TEST_F(HeaderSummaryTest, DaysInStockDoNotDependOnTheRegionalDateOrder) {
  test::ScopedRegionalSettings americanDates({'.', '/', "mm/dd/yy", "hh:nn:ss"});
  SetClock([] { return EncodeDate(2026, 12, 24) + 0.25; });
  Build({{1, "cDateEntree", {}, dtDate}});
  Named("cDateEntree").SetText("31/05/2026");
  EXPECT_EQ(Named("xcInfoNbJours").Text(), "207 jours");
}

} // namespace
} // namespace orvane
