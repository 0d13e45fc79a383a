// The search panel and the history panel in the program's window under Qt's offscreen platform:
// the magnifier opens the search, a stock number typed into its line edit and Enter load that
// record, Esc closes it; the history button shows the changes of the record shown.
#include "support/qt/WindowTest.h"

#include "platform/RegionalSettings.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace orvane {
namespace {

using RecordSearchWindowTest = test::WindowTest;

TEST_F(RecordSearchWindowTest, ANumberTypedWithEnterLoadsItsRecordAndEscCloses) {
  ASSERT_TRUE(StartUp());
  QWidget* panel = WidgetOf(form->Control<TPanel>("PanelSearch"));
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isVisible());

  Click(form->Control<TJvXPButton>("JvXPBtnSearch"));
  EXPECT_TRUE(panel->isVisible());
  auto* number = WidgetOf<QLineEdit>("SearchNVO");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->text(), "3400");
  Type("SearchNVO", "3436");
  QTest::keyClick(number, Qt::Key_Return);

  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(form->LbIdTVO()->Caption(), "13");
  auto* shown = WidgetOf<QLineEdit>("cNVO");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(), "3436");

  Click(form->Control<TJvXPButton>("JvXPBtnSearch"));
  EXPECT_EQ(number->text(), "3436");
  QTest::keyClick(number, Qt::Key_Escape);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(form->LbIdTVO()->Caption(), "13");
}

// The history button, its tooltip and its panel as the window shows them.
TEST_F(RecordSearchWindowTest, TheHistoryButtonShowsThePanelOfTheRecordsChanges) {
  RegionalSettings settings = Regional();
  settings.DecimalSeparator = '.';
  SetRegionalSettings(settings);
  ASSERT_TRUE(StartUp());
  Type("cPrixVente", "8150");
  Click(*form->JvXPBtnSave());
  ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
  QWidget* button = WidgetOf(form->Control<TJvXPButton>("JvXPBtnHistory"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip().toStdString(), "Historique");
  QWidget* panel = WidgetOf(form->Control<TPanel>("PanelHistory"));
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isVisible());

  Click(form->Control<TJvXPButton>("JvXPBtnHistory"));
  EXPECT_TRUE(panel->isVisible());
  auto* list = WidgetOf<QListWidget>("HistoryList");
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->count(), 2);
  EXPECT_TRUE(list->item(0)->text().contains(" - poste 127.0.0.1"))
      << list->item(0)->text().toStdString();
  EXPECT_EQ(list->findItems("    Prix vente : 7 990.00 -> 8 150.00", Qt::MatchExactly).size(), 1);
  Click(form->Control<TButton>("BtnCloseHistory"));
  EXPECT_FALSE(panel->isVisible());
}

} // namespace
} // namespace orvane
