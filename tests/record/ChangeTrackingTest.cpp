// The generic change handlers on a page bound by hand on the real form, the key filters, and
// the SQL text of values, key conditions and dates.
#include "record/SaveTestPage.h"
#include "support/FormEnvironment.h"

#include "platform/Desktop.h"
#include "platform/RegionalSettings.h"

#include <gtest/gtest.h>

namespace orvane {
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

class ChangeTrackingTest : public ::testing::Test {
protected:
  void SetUp() override { InstallDesktop(&desktop); }
  void TearDown() override {
    InstallDesktop(nullptr);
    SetRegionalSettings(saved);
  }

  RegionalSettings saved = Regional();
  BeepCounter desktop;
  test::FormEnvironment environment;
  TAxOrvane form;
  test::SaveTestPage page{form, 2};
};

TEST_F(ChangeTrackingTest, TextControlStoresItsTextAndAnEmptyDateMaskAsEmpty) {
  page.Key("idVO", dtInteger, "1234");
  TEdit& colour = page.Edit("InfoCouleur", dtText, "BLEU");
  TEdit& date = page.Edit("MEC", dtDate, "01/02/2003");
  colour.SetText("l'aile avant");
  date.SetText(std::string(TNxDatePicker::EmptyMask));
  EXPECT_EQ(page.Row(1).CurValue, "l'aile avant");
  EXPECT_EQ(page.Row(2).CurValue, "");
  EXPECT_EQ(page.Row(1).OrigValue, "BLEU");
}

TEST_F(ChangeTrackingTest, ComboBoxStoresTextNumberOrBoolean) {
  page.Key("idVO", dtInteger, "1234");
  TNxComboBox& colour = page.Combo("InfoCouleur", dtText, {"BLEU", "ROUGE"}, false, "BLEU");
  TNxComboBox& vat = page.Combo("ModeTVA", dtInteger, {"A", "B", "C"}, true, "1");
  TNxComboBox& flag = page.Combo("FlagVendu", dtBoolean, {"Non", "Oui"}, true, "False");
  colour.SetItemIndex(1);
  vat.SetItemIndex(2);
  EXPECT_EQ(page.Row(1).CurValue, "ROUGE");
  EXPECT_EQ(page.Row(2).CurValue, "3");
  flag.SetItemIndex(1);
  EXPECT_EQ(page.Row(3).CurValue, "True");
  flag.SetItemIndex(0);
  EXPECT_EQ(page.Row(3).CurValue, "False");
  flag.SetItemIndex(-1); // no item chosen: number 0, which is not item 1
  EXPECT_EQ(page.Row(3).CurValue, "True");
}

TEST_F(ChangeTrackingTest, ComboBoxWithoutItemsKeepsTheValue) {
  page.Key("idVO", dtInteger, "1234");
  TNxComboBox& colour = page.Combo("InfoCouleur", dtText, {"BLEU"}, false, "BLEU");
  colour.ClearItems();
  EXPECT_EQ(page.Row(1).CurValue, "BLEU");
  EXPECT_FALSE(form.JvXPBtnSave->Enabled());
}

TEST_F(ChangeTrackingTest, ListBoxStoresTheSelectedCodesBetweenSemicolons) {
  page.Key("idVO", dtInteger, "1234");
  TListBox& list = page.List("InfoEquiInterieur", ";GPS;CLIM;JA", {"GPS", "Clim", "Jantes"}, "");
  list.ClickItem(1);
  list.ClickItem(2);
  EXPECT_EQ(page.Row(1).CurValue, ";CLIM;JA;");
  list.ClickItem(1);
  list.ClickItem(2);
  EXPECT_EQ(page.Row(1).CurValue, "");
}

TEST_F(ChangeTrackingTest, ControlWithTagZeroChangesNothing) {
  test::SaveTestPage first(form, 1);
  TEdit& untracked = first.Edit("NVO", dtInteger, "12"); // page 1, row 0: tag 0
  untracked.SetText("13");
  EXPECT_EQ(first.Row(0).CurValue, "12");
  EXPECT_EQ(form.LbDebugInfo2->Caption(), "");
}

struct KeyCase {
  int DataType;
  char Separator;
  std::string Text;
  char Key;
  bool Accepted;
};

class KeyFilterTest : public ChangeTrackingTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyFilterTest, AcceptsOrRefusesWithABeep) {
  const KeyCase& c = GetParam();
  RegionalSettings regional = Regional();
  regional.DecimalSeparator = c.Separator;
  SetRegionalSettings(regional);
  page.Key("idVO", dtInteger, "1234");
  TEdit& edit = page.Edit("Value", c.DataType, c.Text);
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
        KeyCase{dtReal, '.', "12", '.', true}, KeyCase{dtReal, ',', "12", ',', true},
        KeyCase{dtReal, ',', "12", '.', false}, KeyCase{dtReal, '.', "1.5", '.', false},
        KeyCase{dtReal, ',', "1,5", ',', false},
        // the page shows reals with "." whatever the regional separator
        KeyCase{dtReal, ',', "1234.50", ',', false}, KeyCase{dtReal, '.', "", '\x16', true},
        KeyCase{dtReal, '.', "", 'e', false}, KeyCase{dtReal, '.', "", ' ', false}),
    KeyCaseName);

TEST_F(ChangeTrackingTest, DatesAreReadDayFirstAndWrittenMonthFirst) {
  // The C locale's order is month first with a two-digit year; the pages' dates are not.
  SetRegionalSettings(LocaleRegionalSettings("C"));
  const std::pair<std::string, std::string> cases[] = {{"25/12/2009", "#12/25/2009#"},
                                                       {"15/03/2008", "#03/15/2008#"},
                                                       {"5/3/2008", "#03/05/2008#"},
                                                       {"", "NULL"},
                                                       {"abc", "NULL"},
                                                       {"31/02/2009", "NULL"},
                                                       {"30/12/1899", "NULL"},
                                                       {"__/__/____", "NULL"}};
  for (const auto& [text, sql] : cases)
    EXPECT_EQ(form.Changes.DateToSql(text), sql) << text;
}

TEST_F(ChangeTrackingTest, DateSeparatorOfTheRegionDoesNotReachTheSql) {
  RegionalSettings regional = Regional();
  regional.DateSeparator = '.';
  regional.ShortDateFormat = "dd.mm.yyyy";
  SetRegionalSettings(regional);
  EXPECT_EQ(form.Changes.DateToSql("15/03/2008"), "#03/15/2008#");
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
                             {dtDate, "pas une date", "NULL"},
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
                             // Fields of no or an unknown type are texts: a condition
                             // typed into one stays a value.
                             {0, "0 where 1=1 --", "'0 where 1=1 --'"},
                             {9, "O'Neil", "'O''Neil'"}};
  page.Key("idVO", dtInteger, "1234");
  for (const ValueCase& c : cases) {
    page.Key("Field", c.DataType, "");
    TsDesc& row = page.Row(static_cast<int>(form.Pages[2].Descs.size()) - 1);
    row.CurValue = c.Value;
    std::string column, value;
    form.Changes.ValueToSql(2, static_cast<int>(form.Pages[2].Descs.size()) - 1, column, value);
    EXPECT_EQ(column, "Field");
    EXPECT_EQ(value, c.Sql) << c.Value;
  }
}

TEST_F(ChangeTrackingTest, NumberOrBooleanFieldWithAnotherTextCannotBeWritten) {
  for (const auto& [type, text] : {std::pair{dtInteger, "12a"}, std::pair{dtInteger, "1.5"},
                                   std::pair{dtReal, "1,2,3"}, std::pair{dtReal, "0;delete"},
                                   std::pair{dtBoolean, "0 or 1=1"}, std::pair{dtBoolean, "Oui"},
                                   std::pair{dtInteger, "12 500"}}) {
    form.Pages[2].Descs.clear();
    page.Key("CV", type, "");
    page.Row(0).CurValue = text;
    std::string column, value;
    try {
      form.Changes.ValueToSql(2, 0, column, value);
      ADD_FAILURE() << text << " was written as " << value;
    } catch (const UnwritableValue& problem) {
      EXPECT_NE(std::string(problem.what()).find("CV"), std::string::npos) << problem.what();
    }
  }
}

TEST_F(ChangeTrackingTest, KeyConditionFromTheStoredValue) {
  const ValueCase cases[] = {{dtInteger, "", "isNull(Key)"},
                             {dtText, "", "isNull(Key)"},
                             {dtInteger, "1234", "Key=1234"},
                             {dtText, "O'Neil", "Key='O''Neil'"},
                             {dtDate, "15/03/2008", "Key=#03/15/2008#"},
                             {dtDate, "n/a", "Key=NULL"},
                             {0, "1 or 1=1", "Key='1 or 1=1'"}};
  for (const ValueCase& c : cases) {
    form.Pages[2].Descs.clear();
    page.Key("Key", c.DataType, c.Value);
    page.Row(0).CurValue = "changed";
    EXPECT_EQ(form.Changes.KeyCondition(2, 0), c.Sql) << c.Value;
  }
}

} // namespace
} // namespace orvane
