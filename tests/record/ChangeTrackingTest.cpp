// The generic change handlers and key filters as the tab builder attaches them on the real form,
// and the SQL text of values, key conditions and dates.
#include "BuilderFixture.h"

#include "platform/Desktop.h"
#include "record/ChangeTracking.h"
#include "record/RecordSave.h"

#include <optional>

namespace orvane::test {
namespace {

class BeepCounter : public Desktop {
public:
  bool OpenUrl(std::string_view) override { return false; }
  void Beep() override { ++Beeps; }
  std::optional<std::string> ChooseFolder(std::string_view, std::string_view, bool) override {
    return std::nullopt;
  }
  int Beeps = 0;
};

const std::string Equipment =
    "<AxInfoEquip><ParsS>" + ParsItems("InfoCouleur", {"BLEU", "ROUGE"}) +
    ParsItems("ModeTVA", {"A", "B", "C"}) + ParsItems("BOOLEAN", {"Non", "Oui"}) +
    "</ParsS><InfoEquiInterieurS>"
    "<InfoEquiInterieur><eText>GPS</eText><Abbr>GPS</Abbr></InfoEquiInterieur>"
    "<InfoEquiInterieur><eText>Clim</eText><Abbr>CLIM</Abbr></InfoEquiInterieur>"
    "<InfoEquiInterieur><eText>Jantes</eText><Abbr>JA</Abbr></InfoEquiInterieur>"
    "</InfoEquiInterieurS></AxInfoEquip>";

// The pages of a demonstration vehicle: page 2 on the form's "cVD" controls, whose field rows
// are fields after the key idVO, and the equipment page 4 with the same key.
std::vector<StructRow> DemoPages(const std::vector<StructRow>& fields) {
  std::vector<StructRow> rows = {
      PageRow("_TVD", "0", "VD", "TVD", ""),
      PageRow("_TVD", "2", "Demo", "VO", "cVD"),
      PageRow("_TVD", "4", "Equipements", "EQUIP"),
      {.vInfo = "idVO", .width = "0", .tInfo = "4"},
      {.descInfo = "EQUIP", .vInfo = "idVO", .width = "0", .tInfo = "4"}};
  rows.insert(rows.end(), fields.begin(), fields.end());
  return rows;
}

// The demonstration vehicle 1234 with fields.
std::string DemoRecord(std::vector<std::pair<std::string, std::string>> fields) {
  fields.insert(fields.begin(), {{"TypeVO", "3"}, {"idVO", "1234"}});
  return RecordDocument(fields);
}

class ChangeTrackingTest : public BuilderTest {
protected:
  void SetUp() override {
    BuilderTest::SetUp();
    InstallDesktop(&desktop);
  }
  void TearDown() override {
    InstallDesktop(nullptr);
    BuilderTest::TearDown();
  }

  // Builds the demonstration vehicle with one field row of data type after the key and returns
  // its control showing text.
  TCustomEdit& FieldShowing(int dataType, const std::string& text, const std::string& name) {
    Build(DemoPages({{.vInfo = name, .tInfo = std::to_string(dataType)}}), DemoRecord({}));
    TCustomEdit& field = Bound<TCustomEdit>(2, 1);
    field.SetText(text);
    return field;
  }

  BeepCounter desktop;
};

TEST_F(ChangeTrackingTest, TextControlStoresItsTextAndAnEmptyDateMaskAsEmpty) {
  Build(DemoPages({{.vInfo = "Commentaires"}, {.vInfo = "MEC", .tInfo = "1"}}),
        DemoRecord({{"Commentaires", "RAS"}, {"MEC", "01/02/2003"}}));
  form->Control<TNxMemo>("cVDCommentaires").SetText("l'aile avant");
  form->Control<TNxDatePicker>("cVDMEC").SetText(std::string(TNxDatePicker::EmptyMask));
  EXPECT_EQ(Desc(2, 1).CurValue, "l'aile avant");
  EXPECT_EQ(Desc(2, 2).CurValue, "");
  EXPECT_EQ(Desc(2, 1).OrigValue, "RAS");
  EXPECT_EQ(form->Record().Pages()[2].SqlText,
            "Update tVehicles set Commentaires='l''aile avant',MEC=NULL where (idVO=1234)");
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
}

TEST_F(ChangeTrackingTest, ComboBoxStoresTextNumberOrBoolean) {
  Build(DemoPages({{.vInfo = "InfoCouleur", .tControl = "111"},
                   {.vInfo = "ModeTVA", .tInfo = "4", .tControl = "112"},
                   {.vInfo = "FlagVendu", .tInfo = "3", .tControl = "111"}}),
        DemoRecord({{"InfoCouleur", "BLEU"}, {"ModeTVA", "1"}, {"FlagVendu", "False"}}), Equipment);
  auto& colour = form->Control<TNxComboBox>("cVDInfoCouleur");
  TNxComboBox& vat = *Desc(2, 2).ComboBox; // created: the form has no cVDModeTVA
  auto& flag = form->Control<TNxComboBox>("cVDFlagVendu");
  EXPECT_EQ(Desc(2, 3).ComboBox, &flag);
  colour.SetItemIndex(1);
  vat.SetItemIndex(2);
  EXPECT_EQ(Desc(2, 1).CurValue, "ROUGE");
  EXPECT_EQ(Desc(2, 2).CurValue, "3");
  flag.SetItemIndex(1);
  EXPECT_EQ(Desc(2, 3).CurValue, "True");
  EXPECT_EQ(form->Record().Pages()[2].SqlText,
            "Update tVehicles set InfoCouleur='ROUGE',ModeTVA=3,FlagVendu=True where (idVO=1234)");
  flag.SetItemIndex(0);
  EXPECT_EQ(Desc(2, 3).CurValue, "False");
  flag.SetItemIndex(-1); // no item chosen: number 0, which is not item 1
  EXPECT_EQ(Desc(2, 3).CurValue, "True");
}

TEST_F(ChangeTrackingTest, ComboBoxWithoutItemsKeepsTheValue) {
  // A choice by number whose list the equipment lacks gets no items.
  Build(DemoPages({{.vInfo = "Statut", .tInfo = "4", .tControl = "112"}}),
        DemoRecord({{"Statut", "2"}}), Equipment);
  auto& status = form->Control<TNxComboBox>("cVDStatut");
  ASSERT_EQ(status.ItemCount(), 0);
  status.SetText("Vendu"); // typed into the editable box
  EXPECT_EQ(Desc(2, 1).CurValue, "2");
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());

  // With an item the same box reports its choice.
  status.AddItem("Vendu");
  status.SetText("Vendu");
  EXPECT_EQ(Desc(2, 1).CurValue, "1");
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
}

TEST_F(ChangeTrackingTest, ListBoxStoresTheSelectedCodesBetweenSemicolons) {
  Build(DemoPages({{.descInfo = "EQUIP", .vInfo = "InfoEquiInterieur", .tControl = "110"}}),
        DemoRecord({{"InfoEquiInterieur", ";GPS;"}}), Equipment);
  auto& list = form->Control<TListBox>("cInfoEquiInterieur");
  ASSERT_EQ(Desc(4, 1).ListBox, &list);
  list.ClickItem(1);
  list.ClickItem(2);
  EXPECT_EQ(Desc(4, 1).CurValue, ";GPS;CLIM;JA;");
  list.ClickItem(0);
  EXPECT_EQ(Desc(4, 1).CurValue, ";CLIM;JA;");
  list.ClickItem(1);
  list.ClickItem(2);
  EXPECT_EQ(Desc(4, 1).CurValue, "");
  EXPECT_EQ(form->Record().Pages()[4].SqlText,
            "Update tVehicles set InfoEquiInterieur=NULL where (idVO=1234)");
}

TEST_F(ChangeTrackingTest, ControlWithTagZeroChangesNothing) {
  std::vector<StructRow> rows = UsedVehiclePages();
  rows.push_back({.vInfo = "NVO", .tInfo = "4"}); // page 1, row 0: tag 0
  Build(rows, RecordDocument({{"NVO", "12"}}));
  auto& untracked = form->Control<TEdit>("cNVO");
  ASSERT_EQ(untracked.Tag(), 0);
  untracked.SetText("13");
  EXPECT_EQ(Desc(1, 0).CurValue, "12");
  EXPECT_EQ(form->LbDebugInfo2()->Caption(), "");
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
}

struct KeyCase {
  int DataType;
  char Separator;
  std::string Text;
  char Key;
  bool Accepted;
};
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << "type " << c.DataType << ", separator '" << c.Separator << "', text \"" << c.Text
       << "\", key " << static_cast<int>(static_cast<unsigned char>(c.Key));
}

class KeyFilterTest : public ChangeTrackingTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyFilterTest, AcceptsOrRefusesWithABeep) {
  const KeyCase& c = GetParam();
  RegionalSettings regional = Regional();
  regional.DecimalSeparator = c.Separator;
  SetRegionalSettings(regional);
  TCustomEdit& edit = FieldShowing(c.DataType, c.Text, "Value");
  char key = c.Key;
  EXPECT_EQ(edit.KeyPress(key), c.Accepted);
  EXPECT_EQ(key, c.Accepted ? c.Key : '\0');
  EXPECT_EQ(desktop.Beeps, c.Accepted ? 0 : 1);
}

std::string KeyCaseName(const ::testing::TestParamInfo<KeyCase>& info) {
  const KeyCase& c = info.param;
  std::string name = c.DataType == dtInteger ? "Integer" : "Real";
  name += c.Separator == ',' ? "Comma" : "Point";
  name += "Text" + std::to_string(c.Text.size()) + "Key" +
          std::to_string(static_cast<unsigned char>(c.Key));
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilterTest,
    ::testing::Values(
        KeyCase{dtInteger, '.', "", '7', true}, KeyCase{dtInteger, '.', "", '-', true},
        KeyCase{dtInteger, '.', "12", '+', true}, KeyCase{dtInteger, '.', "", '\b', true},
        KeyCase{dtInteger, '.', "", '\r', true}, KeyCase{dtInteger, '.', "", 'a', false},
        KeyCase{dtInteger, '.', "", '.', false}, KeyCase{dtInteger, ',', "", ',', false},
        KeyCase{dtInteger, '.', "", '\x16', false}, // paste key: not in the list
        KeyCase{dtInteger, '.', "85", ' ', true},   // a blank between digit groups
        // either mark is the decimal separator, whatever the regional one, once only
        KeyCase{dtReal, '.', "12", '.', true}, KeyCase{dtReal, ',', "12", ',', true},
        KeyCase{dtReal, ',', "12", '.', true}, KeyCase{dtReal, '.', "12", ',', true},
        KeyCase{dtReal, '.', "1.5", '.', false}, KeyCase{dtReal, ',', "1,5", ',', false},
        KeyCase{dtReal, '.', "1,5", '.', false}, KeyCase{dtReal, ',', "1.5", ',', false},
        // the page shows reals with "." whatever the regional separator
        KeyCase{dtReal, ',', "1234.50", ',', false}, KeyCase{dtReal, '.', "", '\x16', true},
        KeyCase{dtReal, '.', "", 'e', false}, KeyCase{dtReal, '.', "7", ' ', true}),
    KeyCaseName);

TEST_F(ChangeTrackingTest, DatesAreReadDayFirstAndWrittenMonthFirst) {
  // The C locale's order is month first with a two-digit year; the pages' dates are not.
  SetRegionalSettings(LocaleRegionalSettings("C"));
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"25/12/2009", "#12/25/2009#"},
      {"15/03/2008", "#03/15/2008#"},
      {"5/3/2008", "#03/05/2008#"},
      {"30/12/1899", "#12/30/1899#"},
      {"29/02/2008", "#02/29/2008#"},
      // no day of the calendar: never written as another day, or as none
      {"31/02/2019", std::nullopt},
      {"29/02/2009", std::nullopt},
      {"99/99/9999", std::nullopt},
      {"00/00/0000", std::nullopt},
      {"01/01/0000", std::nullopt},
      {"31/02/____", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt}};
  for (const auto& [text, sql] : cases)
    EXPECT_EQ(SqlDate(text), sql) << text;
}

TEST_F(ChangeTrackingTest, DateSeparatorOfTheRegionDoesNotReachTheSql) {
  RegionalSettings regional = Regional();
  regional.DateSeparator = '.';
  regional.ShortDateFormat = "dd.mm.yyyy";
  SetRegionalSettings(regional);
  EXPECT_EQ(SqlDate("15/03/2008"), "#03/15/2008#");
}

struct ValueCase {
  int DataType;
  std::string Value;
  std::string Sql;
};

TEST_F(ChangeTrackingTest, ValueToSqlByType) {
  const ValueCase cases[] = {{dtText, "", "NULL"},
                             {dtInteger, "", "NULL"},
                             {dtDate, "15/03/2008", "#03/15/2008#"},
                             {dtText, "ROUGE", "'ROUGE'"},
                             {dtText, "l'aile avant", "'l''aile avant'"},
                             {dtText, "''", "''''''"},
                             {dtText, "a & b = 100%", "'a & b = 100%'"},
                             {dtBoolean, "True", "True"},
                             {dtBoolean, "false", "False"},
                             {dtInteger, "7", "7"},
                             {dtInteger, "-12", "-12"},
                             {dtReal, "1234,50", "1234.50"},
                             {dtReal, "1234.5", "1234.5"},
                             {dtReal, "7 690,50", "7690.50"},
                             {dtReal, " -1 234.5 ", "-1234.5"},
                             {dtInteger, "85 000", "85000"},
                             // Fields of no or an unknown type are texts: a condition
                             // typed into one stays a value.
                             {0, "0 where 1=1 --", "'0 where 1=1 --'"},
                             {9, "O'Neil", "'O''Neil'"}};
  for (const ValueCase& c : cases) {
    FieldShowing(c.DataType, c.Value, "Field");
    ASSERT_EQ(Desc(2, 1).CurValue, c.Value);
    std::string column, value;
    form->Changes.ValueToSql(2, 1, column, value);
    EXPECT_EQ(column, "Field");
    EXPECT_EQ(value, c.Sql) << c.Value;
  }
}

TEST_F(ChangeTrackingTest, NumberOrBooleanFieldWithAnotherTextCannotBeWritten) {
  for (const auto& [type, text] :
       {std::pair{dtInteger, "12a"}, std::pair{dtInteger, "1.5"}, std::pair{dtReal, "1,2,3"},
        std::pair{dtReal, "0;delete"}, std::pair{dtBoolean, "0 or 1=1"},
        std::pair{dtBoolean, "Oui"}, std::pair{dtReal, "7.690,50"}, std::pair{dtReal, "7 ,5"},
        std::pair{dtInteger, "12  500"}, std::pair{dtDate, "31/02/2019"},
        std::pair{dtDate, "99/99/9999"}, std::pair{dtDate, "00/00/0000"}}) {
    FieldShowing(type, text, "CV");
    std::string column, value;
    try {
      form->Changes.ValueToSql(2, 1, column, value);
      ADD_FAILURE() << text << " was written as " << value;
    } catch (const UnwritableValue& problem) {
      EXPECT_NE(std::string(problem.what()).find("CV"), std::string::npos) << problem.what();
    }
    EXPECT_TRUE(form->Saving.HasPending(2)) << text << ": the change is pending, unsendable";
    EXPECT_EQ(form->Record().Pages()[2].SqlText, "") << text;
  }
}

// The condition comes from the stored value, whatever the row holds now, and reaches the
// page's statement wrapped in parentheses.
TEST_F(ChangeTrackingTest, KeyConditionFromTheStoredValue) {
  const ValueCase cases[] = {{dtInteger, "", "isNull(Key)"},
                             {dtText, "", "isNull(Key)"},
                             {dtInteger, "1234", "Key=1234"},
                             {dtText, "O'Neil", "Key='O''Neil'"},
                             {dtDate, "15/03/2008", "Key=#03/15/2008#"},
                             {0, "1 or 1=1", "Key='1 or 1=1'"}};
  for (const ValueCase& c : cases) {
    Build(DemoPages({{.vInfo = "Key", .width = "0", .tInfo = std::to_string(c.DataType)},
                     {.vInfo = "Commentaires"}}),
          DemoRecord({{"Key", c.Value}}));
    Desc(2, 1).CurValue = "changed";
    EXPECT_EQ(form->Changes.KeyCondition(2, 1), c.Sql) << c.Value;
    form->Control<TNxMemo>("cVDCommentaires").SetText("vu");
    EXPECT_EQ(form->Record().Pages()[2].SqlText,
              "Update tVehicles set Commentaires='vu' where (idVO=1234) and (" + c.Sql + ")");
  }
}

} // namespace
} // namespace orvane::test
