// The tab builder's field rows: geometry, labels, rights and colours, values of existing and
// new records, number display, handlers, and what a rebuild leaves behind.
#include "BuilderFixture.h"

#include "platform/DateTime.h"

namespace orvane::test {
namespace {

std::vector<StructRow> PagesWith(std::vector<StructRow> fields) {
  std::vector<StructRow> rows = UsedVehiclePages();
  rows.insert(rows.end(), fields.begin(), fields.end());
  return rows;
}

struct Bounds {
  int Left, Top, Width, Height;
  bool operator==(const Bounds&) const = default;
};
Bounds BoundsOf(const TControl& control) {
  return {control.Left(), control.Top(), control.Width(), control.Height()};
}
void PrintTo(const Bounds& b, std::ostream* out) {
  *out << "{" << b.Left << ", " << b.Top << ", " << b.Width << ", " << b.Height << "}";
}

struct GeometryCase {
  const char* name;
  StructRow row;
  Bounds control;
};
void PrintTo(const GeometryCase& c, std::ostream* out) {
  *out << c.name;
}

class BuilderGeometryTest : public BuilderTest,
                            public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(BuilderGeometryTest, PlacesTheCreatedControl) {
  StructRow row = GetParam().row;
  row.vInfo = "Extra";
  Build(PagesWith({row}), RecordDocument({}));
  TControl* control = Desc(1, 0).Control ? Desc(1, 0).Control : Desc(1, 0).Button;
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->Parent(), &Sheet(1));
  EXPECT_EQ(BoundsOf(*control), GetParam().control);
}

// 1500 twips are 100 pixels, 975 are 65 (30 once 35 are taken off the top), 330 are 22; 7
// twips round down to 0 pixels and 8 up to 1 (a fifteenth is never an exact half).
INSTANTIATE_TEST_SUITE_P(
    Rows, BuilderGeometryTest,
    ::testing::Values(
        GeometryCase{"Edit", {}, {100, 30, 90, 21}},
        GeometryCase{"ComboBox", {.tControl = "111"}, {100, 30, 90, 26}},
        GeometryCase{"ListBox", {.tControl = "110"}, {100, 51, 90, 26}},
        GeometryCase{"Button", {.tControl = "104"}, {100, 32, 90, 21}},
        GeometryCase{"OtherKindIsAnEdit", {.tControl = "120"}, {100, 30, 90, 21}},
        GeometryCase{"LowHeightRaisedTo18", {.height = "150"}, {100, 30, 90, 17}},
        GeometryCase{"WidthNotANumberIs20Twips", {.width = "wide"}, {100, 30, 1, 21}},
        GeometryCase{"MissingPositionIs20Twips", {.left = "", .top = ""}, {1, -34, 90, 21}},
        GeometryCase{"RoundsToNearest", {.width = "8", .left = "7", .top = "532"}, {0, 0, 1, 21}},
        GeometryCase{"NegativeRoundsToNearest", {.left = "-8"}, {-1, 30, 90, 21}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuilderTest, ZeroWidthRowWithoutFormControlGetsNoControl) {
  Build(PagesWith({{.txtInfo = "Key:", .vInfo = "idVO", .width = "7"}}), RecordDocument({}));
  EXPECT_EQ(Desc(1, 0).Control, nullptr);
  EXPECT_EQ(Desc(1, 0).FieldLabel, nullptr);
  EXPECT_TRUE(Desc(1, 0).Built);
}

struct LabelCase {
  const char* name;
  StructRow row;
  Bounds label; // width 0: it follows its text
};
void PrintTo(const LabelCase& c, std::ostream* out) {
  *out << c.name;
}

class BuilderLabelTest : public BuilderTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(BuilderLabelTest, PlacesTheLabel) {
  StructRow row = GetParam().row;
  if (row.vInfo.empty()) row.vInfo = "Extra";
  Build(PagesWith({row}), RecordDocument({}));
  TLabel* label = Desc(1, 0).FieldLabel;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Parent(), &Sheet(1));
  EXPECT_EQ(label->Caption(), "Field:");
  EXPECT_EQ(label->Tag(), BindingTag(1, 0));
  EXPECT_EQ(BoundsOf(*label), GetParam().label);
}

// Created controls: the label stands at the row's position; form controls (cNVO at 100, 8;
// cInfoEquiInterieur at 4, 24) lend it their top.
INSTANTIATE_TEST_SUITE_P(
    Rows, BuilderLabelTest,
    ::testing::Values(
        LabelCase{"FarLeft", {.left = "1395"}, {5, 32, 0, 22}},
        LabelCase{"Middle", {.left = "1410"}, {41, 32, 0, 22}},
        LabelCase{"Middle400", {.left = "6000"}, {347, 32, 0, 22}},
        LabelCase{"RightHalf", {.left = "6015"}, {379, 32, 0, 22}},
        LabelCase{"CodeListAtItsLeft", {.left = "6015", .tControl = "110"}, {401, 32, 0, 22}},
        LabelCase{"FormEdit", {.vInfo = "NVO", .left = "1500"}, {47, 10, 0, 22}},
        LabelCase{"FormEditKeepsRowLeft", {.vInfo = "NVO", .left = "300"}, {5, 10, 0, 22}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuilderTest, FormCodeListLabelStandsAboveIt) {
  std::vector<StructRow> rows = {PageRow("_TVO", "4", "Equipements", "EQUIP")};
  rows.push_back(
      {.descInfo = "EQUIP", .vInfo = "InfoEquiInterieur", .left = "6015", .tControl = "110"});
  Build(rows, RecordDocument({}));
  TLabel* label = Desc(4, 0).FieldLabel;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(BoundsOf(*label), (Bounds{4, 6, 0, 22}));
  EXPECT_EQ(label->Parent(), &Sheet(4));
}

TEST_F(BuilderTest, ButtonsAndEmptyCaptionsGetNoLabel) {
  Build(PagesWith({{.vInfo = "zOrigine", .tControl = "104"},
                   {.vInfo = "Extra", .tControl = "104"},
                   {.txtInfo = "", .vInfo = "Other"}}),
        RecordDocument({}));
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(Desc(1, row).FieldLabel, nullptr) << "row " << row;
  EXPECT_EQ(Desc(1, 0).Button, &form->Control<TJvXPButton>("czOrigine"));
  EXPECT_EQ(Desc(1, 0).Control, nullptr);
  EXPECT_EQ(Desc(1, 0).Button->Tag(), BindingTag(1, 0));
}

// Rebuilding the same record leaves the sheet with the same controls: the form's controls keep
// their one label (also those of an unbound kind), and what the last build created is replaced.
TEST_F(BuilderTest, RebuildsPileUpNoControlsOrLabels) {
  const auto rows = PagesWith({{.vInfo = "idVO", .width = "0"},
                               {.txtInfo = "Stock:", .vInfo = "NVO"},
                               {.txtInfo = "Display:", .vInfo = "CV", .tControl = "120"},
                               {.vInfo = "Extra"},
                               {.vInfo = "Choice", .tControl = "111"},
                               {.vInfo = "Codes", .tControl = "110"}});
  const std::string record = RecordDocument({{"NVO", "3400"}, {"Extra", "x"}});
  Build(rows, record);
  const int children = Sheet(1).ChildCount();
  TLabel* formLabel = Desc(1, 1).FieldLabel;
  ASSERT_NE(formLabel, nullptr);

  Build(rows, record);
  Build(rows, record);
  EXPECT_EQ(Sheet(1).ChildCount(), children);
  EXPECT_EQ(Desc(1, 1).FieldLabel, formLabel);
  EXPECT_NE(Desc(1, 2).FieldLabel, nullptr);
  EXPECT_EQ(Desc(1, 2).Control, nullptr) << "an unbound kind holds no value";
  TCustomEdit* extra = dynamic_cast<TCustomEdit*>(Desc(1, 3).Control);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->Parent(), &Sheet(1));
  EXPECT_EQ(extra->Text(), "x");
}

TEST_F(BuilderTest, ShorterStructureClearsReferencesToDestroyedControls) {
  Build(PagesWith(
            {{.vInfo = "A"}, {.vInfo = "B", .tControl = "111"}, {.vInfo = "C", .tControl = "104"}}),
        RecordDocument({}));
  Build(PagesWith({{.vInfo = "A"}}), RecordDocument({}));
  ASSERT_EQ(form->Record().Pages()[1].Descs.size(), 3u) << "the rows of the earlier build stay";
  for (int row = 1; row < 3; ++row) {
    const TsDesc& desc = Desc(1, row);
    EXPECT_EQ(desc.Control, nullptr);
    EXPECT_EQ(desc.ComboBox, nullptr);
    EXPECT_EQ(desc.Button, nullptr);
    EXPECT_EQ(desc.FieldLabel, nullptr);
  }
  EXPECT_EQ(Sheet(1).ChildCount(), form->Tabs()->Pages(0).ChildCount());
}

struct RightsCase {
  const char* name;
  std::vector<std::string> groups;
  bool withGroups;
  std::string tag;
  bool allowed;
};
void PrintTo(const RightsCase& c, std::ostream* out) {
  *out << c.name;
}

class BuilderRightsTest : public BuilderTest, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(BuilderRightsTest, EnablesTheFieldsTheUserMayEdit) {
  const RightsCase& rights = GetParam();
  const int navy = 0x800000;
  Build(PagesWith({{.vInfo = "NVO", .tag = rights.tag, .color = std::to_string(navy)},
                   {.vInfo = "Extra", .tag = rights.tag, .color = std::to_string(navy)}}),
        RecordDocument({}, rights.groups, rights.withGroups));
  for (int row = 0; row < 2; ++row) {
    const TControl& control = *Desc(1, row).Control;
    EXPECT_EQ(control.Enabled(), rights.allowed) << "row " << row;
    if (rights.allowed)
      EXPECT_EQ(control.Font().Color, navy) << "row " << row;
    else
      EXPECT_EQ(control.Color(), clInactiveBorder) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Groups, BuilderRightsTest,
    ::testing::Values(
        RightsCase{"PrefixInSmallLetters", {"user_Vente"}, true, "direction;vente", true},
        RightsCase{"SecondGroupMatches", {"USER_Atelier", "USER_Vente"}, true, "VENTE", true},
        RightsCase{"NoCommonGroup", {"USER_Atelier"}, true, "DIRECTION;VENTE", false},
        RightsCase{"PartOfAGroupName", {"USER_Vent"}, true, "VENTE", false},
        RightsCase{"NoGroupsAtAll", {}, false, "VENTE", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuilderTest, FormControlOfAZeroWidthRowIsShownDisabled) {
  Build(PagesWith({{.vInfo = "NVO", .width = "0"}}), RecordDocument({{"NVO", "12"}}));
  EXPECT_EQ(Desc(1, 0).Control, &form->Control<TEdit>("cNVO"));
  EXPECT_FALSE(Desc(1, 0).Control->Enabled());
  EXPECT_EQ(form->Control<TEdit>("cNVO").Text(), "12");
}

TEST_F(BuilderTest, StoresTheRecordsValuesInRowsAndControls) {
  Build(PagesWith({{.vInfo = "idVO", .width = "0", .tInfo = "4"},
                   {.vInfo = "NVO", .tInfo = "4", .tControl = "109", .notNull = "true"},
                   {.vInfo = "Missing"}}),
        RecordDocument({{"idVO", "1001"}, {"NVO", "3 400"}}));
  EXPECT_EQ(Desc(1, 0).OrigValue, "1001");
  EXPECT_EQ(Desc(1, 0).CurValue, "1001");
  EXPECT_EQ(Desc(1, 0).DataType, 4);
  EXPECT_EQ(Desc(1, 0).ControlKind, 109);
  const TsDesc& stock = Desc(1, 1);
  EXPECT_EQ(stock.FieldName, "NVO");
  EXPECT_EQ(stock.OrigValue, "3400");
  EXPECT_EQ(stock.CurValue, "3400");
  EXPECT_TRUE(stock.Required);
  EXPECT_EQ(form->Control<TEdit>("cNVO").Text(), "3400");
  EXPECT_EQ(form->Control<TEdit>("cNVO").Tag(), BindingTag(1, 1));
  EXPECT_EQ(Desc(1, 2).CurValue, "");
  EXPECT_FALSE(Desc(1, 2).Required);
}

TEST_F(BuilderTest, RequiredEmptyFieldHasAnUnderlinedLabel) {
  const auto rows = PagesWith({{.vInfo = "NVO", .notNull = "TRUE"},
                               {.vInfo = "Extra", .notNull = "True"},
                               {.vInfo = "Other", .notNull = "yes"}});
  Build(rows, RecordDocument({{"NVO", ""}, {"Extra", ""}}));
  EXPECT_EQ(Desc(1, 0).FieldLabel->Font().Style, fsUnderline);
  EXPECT_EQ(Desc(1, 1).FieldLabel->Font().Style, fsUnderline);
  EXPECT_EQ(Desc(1, 2).FieldLabel->Font().Style, 0u) << "not required";

  // The form's own label follows the value at the next build.
  Build(rows, RecordDocument({{"NVO", "3400"}}));
  EXPECT_EQ(Desc(1, 0).FieldLabel->Font().Style, 0u);
}

TEST_F(BuilderTest, NewRecordShowsDefaultsWithEmptyStoredValues) {
  SetClock([] { return EncodeDate(2026, 3, 7) + 0.5; });
  form->Record().SetNewRecord(true);
  Build(PagesWith({{.vInfo = "DateEntree", .defval = "now", .tInfo = "1"},
                   {.vInfo = "MEC", .defval = "NOW", .tInfo = "1"},
                   {.vInfo = "Note", .defval = "now"},
                   {.vInfo = "NVO", .defval = "12 000", .tInfo = "4"}}),
        RecordDocument({{"DateEntree", "01/01/2020"}, {"NVO", "5"}}));
  EXPECT_EQ(Desc(1, 0).CurValue, "07/03/2026");
  EXPECT_EQ(form->Control<TNxDatePicker>("cDateEntree").Text(), "07/03/2026");
  EXPECT_EQ(Desc(1, 1).CurValue, "NOW");
  EXPECT_EQ(Desc(1, 2).CurValue, "now") << "only a date turns \"now\" into today";
  EXPECT_EQ(Desc(1, 3).CurValue, "12000");
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(Desc(1, row).OrigValue, "") << "row " << row;
  EXPECT_TRUE(form->Record().NewRecord());
}

struct NumberCase {
  const char* name;
  char separator;
  std::string type;
  std::string recordText;
  std::string value; // OrigValue and CurValue
  std::string shown;
};
void PrintTo(const NumberCase& c, std::ostream* out) {
  *out << c.name;
}

class BuilderNumberTest : public BuilderTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(BuilderNumberTest, KeepsAndShowsTheNumber) {
  const NumberCase& number = GetParam();
  RegionalSettings settings;
  settings.DecimalSeparator = number.separator;
  SetRegionalSettings(settings);
  Build(PagesWith({{.vInfo = "PrixVente", .tInfo = number.type}}),
        RecordDocument({{"PrixVente", number.recordText}}));
  EXPECT_EQ(Desc(1, 0).OrigValue, number.value);
  EXPECT_EQ(Desc(1, 0).CurValue, number.value);
  EXPECT_EQ(form->Control<TEdit>("cPrixVente").Text(), number.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BuilderNumberTest,
    ::testing::Values(NumberCase{"RealCommaLocale", ',', "5", "1 234,5", "1234,50", "1234.50"},
                      NumberCase{"RealFromServerCommaLocale", ',', "5", "1136.1699999999998",
                                 "1136,17", "1136.17"},
                      NumberCase{"RealNotANumber", ',', "5", "n/a", "0,00", "0.00"},
                      NumberCase{"RealEmpty", ',', "5", "", "0,00", "0.00"},
                      NumberCase{"RealPointLocale", '.', "5", "7 990", "7990.00", "7990.00"},
                      NumberCase{"IntegerSpaces", ',', "4", "12 000", "12000", "12000"},
                      NumberCase{"TextKeepsSpaces", ',', "2", "12 000", "12 000", "12 000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuilderTest, AttachesGenericHandlersAndKeyFilters) {
  Build(PagesWith({{.vInfo = "idVO", .width = "0"},
                   {.vInfo = "Extra", .tInfo = "4"},
                   {.vInfo = "Price", .tInfo = "5"},
                   {.vInfo = "Mode", .tInfo = "4", .tControl = "112"},
                   {.vInfo = "Codes", .tControl = "110"}}),
        RecordDocument({{"Extra", "5"}}));
  auto& extra = dynamic_cast<TCustomEdit&>(*Desc(1, 1).Control);
  char key = 'a';
  EXPECT_FALSE(extra.KeyPress(key)) << "the integer filter refuses letters";
  auto& price = dynamic_cast<TCustomEdit&>(*Desc(1, 2).Control);
  key = 'x';
  EXPECT_FALSE(price.KeyPress(key)) << "the real filter refuses letters";
  key = '7';
  EXPECT_TRUE(price.KeyPress(key));
  EXPECT_FALSE(dynamic_cast<TCustomEdit&>(*Desc(1, 3).Control).OnKeyPress)
      << "a choice by number gets no key filter";
  EXPECT_TRUE(Desc(1, 4).Control->OnClick);

  // The generic handler stores an edit in the row.
  extra.SetText("6");
  EXPECT_EQ(Desc(1, 1).CurValue, "6");
  EXPECT_EQ(Desc(1, 1).OrigValue, "5");
}

TEST_F(BuilderTest, KeepsTheFormsOwnHandlers) {
  bool called = false;
  auto& stock = form->Control<TEdit>("cNVO");
  stock.OnChange = [&called](TControl&) { called = true; };
  Build(PagesWith({{.vInfo = "NVO"}}), RecordDocument({{"NVO", "1"}}));
  stock.SetText("2");
  EXPECT_TRUE(called);
}

// A rebuild writes into controls that carry change handlers by then; what it writes is no edit.
TEST_F(BuilderTest, RebuildLeavesNothingPending) {
  const auto rows = PagesWith({{.vInfo = "idVO", .width = "0", .tInfo = "4"},
                               {.vInfo = "FlagVendu", .tInfo = "3", .tControl = "111"},
                               {.vInfo = "ModeTVA", .tInfo = "4", .tControl = "112"},
                               {.vInfo = "PrixVente", .tInfo = "5"}});
  const std::string equipment = "<AxInfoEquip><ParsS>" + ParsItems("BOOLEAN", {"Non", "Oui"}) +
                                ParsItems("ModeTVA", {"Marge", "Hors marge"}) +
                                "</ParsS></AxInfoEquip>";
  RegionalSettings settings;
  settings.DecimalSeparator = ',';
  SetRegionalSettings(settings);
  const std::string record =
      RecordDocument({{"idVO", "1"}, {"FlagVendu", "TRUE"}, {"ModeTVA", "0"}, {"PrixVente", "10"}});
  Build(rows, record, equipment);
  Build(rows, record, equipment);
  for (int row = 1; row < 4; ++row)
    EXPECT_EQ(Desc(1, row).CurValue, Desc(1, row).OrigValue) << "row " << row;
  EXPECT_EQ(form->Record().Pages()[1].SqlText, "");
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
}

} // namespace
} // namespace orvane::test
