// Choice and code lists filled by the tab builder from the equipment document: parameter lists
// by text and by number, yes/no fields, the make, model and version cascade, code lists.
#include "BuilderFixture.h"

namespace orvane::test {
namespace {

const std::string Equipment =
    "<AxInfoEquip><ParsS>" + ParsItems("Acheteur", {"Martin", "Pierre"}) +
    ParsItems("BOOLEAN", {"Non", "Oui"}) + ParsItems("Carrosserie", {"Berline", "Break"}) +
    ParsItems("ModeTVA", {"Sur marge", "Hors marge"}) +
    // A second run of the same type is never read.
    ParsItems("Carrosserie", {"Coupe"}) +
    "</ParsS>"
    "<MarksS><Marks><vMark>Alvarez</vMark></Marks><Marks><vMark>Dorval</vMark></Marks></MarksS>"
    "<ModelsS><Models><vMark>ALVAREZ</vMark><vModel>Alba</vModel></Models>"
    "<Models><vMark>alvarez</vMark><vModel>Sierra</vModel></Models>"
    "<Models><vMark>Dorval</vMark><vModel>Fuego</vModel></Models>"
    "<Models><vMark>Alvarez</vMark><vModel>Late</vModel></Models></ModelsS>"
    "<VNMarksS><VNMarks><vnMark>Ysolde</vnMark></VNMarks></VNMarksS>"
    "<VNModelsS><VNModels><vnMark>Ysolde</vnMark><vnModel>129</vnModel></VNModels></VNModelsS>"
    "<VNVersionsS><VNVersions><vnModel>SIERRA</vnModel><vnVers>1.0 T</vnVers></VNVersions>"
    "<VNVersions><vnModel>Sierra</vnModel><vnVers>1.5 D</vnVers></VNVersions>"
    "<VNVersions><vnModel>129</vnModel><vnVers>E-Tech</vnVers></VNVersions></VNVersionsS>"
    "<InfoEquiInterieurS>"
    "<InfoEquiInterieur><eText>GPS</eText><Abbr>GPS</Abbr></InfoEquiInterieur>"
    "<InfoEquiInterieur><eText>Climatisation</eText><Abbr>CLIM</Abbr></InfoEquiInterieur>"
    "<InfoEquiInterieur><eText>Jantes</eText><Abbr>JA</Abbr></InfoEquiInterieur>"
    "</InfoEquiInterieurS></AxInfoEquip>";

struct ChoiceCase {
  const char* name;
  StructRow row;
  std::string value;
  std::vector<std::string> items;
  int chosen;
  bool byIndex;
};
void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << c.name;
}

class ChoiceListsTest : public BuilderTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceListsTest, FillsTheBoxAndChoosesTheValue) {
  const ChoiceCase& choice = GetParam();
  std::vector<StructRow> rows = UsedVehiclePages();
  rows.push_back(choice.row);
  Build(rows, RecordDocument({{choice.row.vInfo, choice.value}}), Equipment);
  const TsDesc& desc = Desc(1, 0);
  ASSERT_NE(desc.ComboBox, nullptr);
  EXPECT_EQ(desc.Control, desc.ComboBox);
  EXPECT_EQ(desc.ComboBox->Items(), choice.items);
  EXPECT_EQ(desc.ComboBox->ItemIndex(), choice.chosen);
  EXPECT_EQ(desc.ByIndex, choice.byIndex);
  EXPECT_EQ(desc.OrigValue, choice.value) << "the row keeps the record's text";
  EXPECT_EQ(desc.CurValue, choice.value);
}

const std::vector<std::string> Bodies = {"Berline", "Break"};

INSTANTIATE_TEST_SUITE_P(
    Rows, ChoiceListsTest,
    ::testing::Values(
        // Carrosserie is on the form (cCarrosserie), Genre is created.
        ChoiceCase{"ByTextIgnoresCase",
                   {.vInfo = "Carrosserie", .tControl = "111"},
                   "BREAK",
                   Bodies,
                   1,
                   false},
        ChoiceCase{"ByTextNotListed",
                   {.vInfo = "Carrosserie", .tControl = "111"},
                   "Coupe",
                   {"Berline", "Break", "Coupe"},
                   2,
                   false},
        ChoiceCase{"ByTextEmpty",
                   {.vInfo = "Carrosserie", .tControl = "111"},
                   "",
                   {"Berline", "Break", ""},
                   2,
                   false},
        ChoiceCase{"ByTextNoList", {.vInfo = "Genre", .tControl = "111"}, "X", {"X"}, 0, false},
        ChoiceCase{"ByNumber", {.vInfo = "Carrosserie", .tControl = "112"}, "2", Bodies, 1, true},
        ChoiceCase{"ByNumberPastTheList",
                   {.vInfo = "Carrosserie", .tControl = "112"},
                   "3",
                   Bodies,
                   -1,
                   true},
        ChoiceCase{"ByNumberSmallestInteger",
                   {.vInfo = "Carrosserie", .tControl = "112"},
                   "-2147483648",
                   Bodies,
                   -1,
                   true},
        ChoiceCase{"ByNumberNotANumber",
                   {.vInfo = "Carrosserie", .tControl = "112"},
                   "x",
                   Bodies,
                   0,
                   true},
        ChoiceCase{"VatModeZero",
                   {.vInfo = "ModeTVA", .tControl = "112"},
                   "0",
                   {"Sur marge", "Hors marge"},
                   0,
                   true},
        ChoiceCase{"VatModeEmpty",
                   {.vInfo = "ModeTVA", .tControl = "112"},
                   "",
                   {"Sur marge", "Hors marge"},
                   0,
                   true},
        ChoiceCase{"VatModeSecond",
                   {.vInfo = "ModeTVA", .tControl = "112"},
                   "2",
                   {"Sur marge", "Hors marge"},
                   1,
                   true},
        ChoiceCase{"BooleanTrueSmallLetters",
                   {.vInfo = "FlagVendu", .tInfo = "3", .tControl = "111"},
                   "true",
                   {"Non", "Oui"},
                   1,
                   true},
        ChoiceCase{"BooleanFalse",
                   {.vInfo = "FlagVendu", .tInfo = "3", .tControl = "111"},
                   "FALSE",
                   {"Non", "Oui"},
                   0,
                   true},
        ChoiceCase{"BooleanEmpty",
                   {.vInfo = "FlagVendu", .tInfo = "3", .tControl = "111"},
                   "",
                   {"Non", "Oui"},
                   0,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuilderTest, ChoiceByNumberLogsItsValue) {
  std::vector<StructRow> rows = UsedVehiclePages();
  rows.push_back({.vInfo = "ModeTVA", .tControl = "112"});
  Build(rows, RecordDocument({{"ModeTVA", "2"}}), Equipment);
  const auto log = environment.LogMessages();
  EXPECT_NE(std::find(log.begin(), log.end(), "value : 2 - ModeTVA"), log.end());
}

// The make row passes its make to the model row, which passes its model to the version row.
TEST_F(BuilderTest, ModelsOfTheMakeAndVersionsOfTheModel) {
  std::vector<StructRow> rows = UsedVehiclePages();
  rows.push_back({.vInfo = "InfoMarque", .tControl = "111"});
  rows.push_back({.vInfo = "InfoModele", .tControl = "111"});
  rows.push_back({.vInfo = "InfoTypeVersion", .tControl = "111"});
  Build(rows,
        RecordDocument({{"TypeVO", "1"},
                        {"InfoMarque", "alvarez"},
                        {"InfoModele", "Sierra"},
                        {"InfoTypeVersion", "1.5 D"}}),
        Equipment);
  EXPECT_EQ(Desc(1, 0).ComboBox->Items(), (std::vector<std::string>{"Alvarez", "Dorval"}));
  EXPECT_EQ(Desc(1, 0).ComboBox->Text(), "Alvarez");
  EXPECT_EQ(Desc(1, 1).ComboBox->Items(), (std::vector<std::string>{"Alba", "Sierra"}))
      << "the first run of the make's models, compared in capitals";
  EXPECT_EQ(Desc(1, 1).ComboBox->Text(), "Sierra");
  EXPECT_EQ(Desc(1, 2).ComboBox->Items(), (std::vector<std::string>{"1.0 T", "1.5 D"}));
  EXPECT_EQ(Desc(1, 2).ComboBox->ItemIndex(), 1);
}

TEST_F(BuilderTest, NewVehicleRecordsUseTheNewVehicleCatalogue) {
  std::vector<StructRow> rows = {PageRow("_TVN", "3", "VN", "VN", "cVN")};
  for (const char* name : {"InfoMarque", "InfoModele", "InfoTypeVersion"})
    rows.push_back({.descInfo = "VN", .vInfo = name, .tControl = "111"});
  Build(rows,
        RecordDocument({{"TypeVO", "2"},
                        {"InfoMarque", "Ysolde"},
                        {"InfoModele", "129"},
                        {"InfoTypeVersion", "E-Tech"}}),
        Equipment);
  EXPECT_EQ(form->Control<TNxComboBox>("cVNInfoMarque").Items(),
            (std::vector<std::string>{"Ysolde"}));
  EXPECT_EQ(form->Control<TNxComboBox>("cVNInfoModele").Text(), "129");
  EXPECT_EQ(form->Control<TNxComboBox>("cVNInfoTypeVersion").Items(),
            (std::vector<std::string>{"E-Tech"}));
  EXPECT_EQ(form->Control<TNxComboBox>("cVNInfoTypeVersion").ItemIndex(), 0);
}

TEST_F(BuilderTest, RebuildRefillsTheFormsComboBox) {
  std::vector<StructRow> rows = UsedVehiclePages();
  rows.push_back({.vInfo = "Carrosserie", .tControl = "111"});
  Build(rows, RecordDocument({{"Carrosserie", "Autre"}}), Equipment);
  Build(rows, RecordDocument({{"Carrosserie", "Break"}}), Equipment);
  const auto& box = form->Control<TNxComboBox>("cCarrosserie");
  EXPECT_EQ(box.Items(), Bodies);
  EXPECT_EQ(box.ItemIndex(), 1);
  EXPECT_EQ(Desc(1, 0).CurValue, "Break");
}

struct CodeCase {
  const char* name;
  std::string value;
  std::vector<bool> selected;
};
void PrintTo(const CodeCase& c, std::ostream* out) {
  *out << c.name;
}

class CodeListsTest : public BuilderTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CodeListsTest, SelectsTheItemsOfTheValuesCodes) {
  std::vector<StructRow> rows = {PageRow("_TVO", "4", "Equipements", "EQUIP")};
  rows.push_back({.descInfo = "EQUIP", .vInfo = "InfoEquiInterieur", .tControl = "110"});
  Build(rows, RecordDocument({{"InfoEquiInterieur", GetParam().value}}), Equipment);
  const auto& box = form->Control<TListBox>("cInfoEquiInterieur");
  const TsDesc& desc = Desc(4, 0);
  EXPECT_EQ(desc.ListBox, &box);
  EXPECT_EQ(desc.Control, &box);
  EXPECT_EQ(desc.CodeList, ";GPS;CLIM;JA");
  EXPECT_EQ(box.Items(), (std::vector<std::string>{"GPS", "Climatisation", "Jantes"}));
  std::vector<bool> selected;
  for (int k = 0; k < box.ItemCount(); ++k)
    selected.push_back(box.Selected(k));
  EXPECT_EQ(selected, GetParam().selected);
  EXPECT_TRUE(box.OnClick);
}

INSTANTIATE_TEST_SUITE_P(
    Values, CodeListsTest,
    ::testing::Values(CodeCase{"SmallLetters", ";gps;Clim;", {true, true, false}},
                      CodeCase{"OnlyTheBeginningOfACode", ";JAX;GP;", {false, false, false}},
                      CodeCase{"Last", ";JA;", {false, false, true}},
                      CodeCase{"Empty", "", {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuilderTest, CreatedCodeListIsMultiSelectAndClickStoresCodes) {
  std::vector<StructRow> rows = UsedVehiclePages();
  rows.push_back({.vInfo = "idVO", .width = "0"});
  rows.push_back({.vInfo = "InfoEquiInterieur", .tControl = "110"});
  Build(rows, RecordDocument({{"InfoEquiInterieur", ";GPS;"}}), Equipment);
  auto* box = dynamic_cast<TListBox*>(Desc(1, 1).Control);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->MultiSelect());
  box->ClickItem(2);
  EXPECT_EQ(Desc(1, 1).CurValue, ";GPS;JA;");
}

TEST_F(BuilderTest, MissingCodeListGivesAnEmptyBox) {
  std::vector<StructRow> rows = UsedVehiclePages();
  rows.push_back({.vInfo = "Options", .tControl = "110"});
  Build(rows, RecordDocument({{"Options", ";A;"}}), Equipment);
  EXPECT_EQ(Desc(1, 0).ListBox->ItemCount(), 0);
  EXPECT_EQ(Desc(1, 0).CodeList, "");
}

// The lists are walked in a copy of the equipment reader that shares its text.
TEST_F(BuilderTest, EquipmentCursorSharesTheDocument) {
  std::vector<StructRow> rows = UsedVehiclePages();
  rows.push_back({.vInfo = "Carrosserie", .tControl = "111"});
  Build(rows, RecordDocument({{"Carrosserie", "Break"}}), Equipment);
  EXPECT_EQ(form->Record().EquipCursor().Source.view().data(),
            form->Record().EquipDoc().Source.view().data());
}

TEST_F(BuilderTest, FormControlOfAnotherKindIsLeftUnbound) {
  std::vector<StructRow> rows = UsedVehiclePages();
  rows.push_back({.vInfo = "NVO", .tControl = "111"});
  Build(rows, RecordDocument({{"NVO", "3400"}}), Equipment);
  EXPECT_EQ(Desc(1, 0).Control, nullptr);
  EXPECT_EQ(Desc(1, 0).ComboBox, nullptr);
  EXPECT_NE(Desc(1, 0).FieldLabel, nullptr);
  const auto log = environment.LogMessages();
  EXPECT_NE(std::find(log.begin(), log.end(), "Controle cNVO (TEdit) : type 111 non lie"),
            log.end());
}

} // namespace
} // namespace orvane::test
