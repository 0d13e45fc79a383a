// The search panel in the program's window under Qt's offscreen platform: the magnifier opens
// it, a stock number typed into its line edit and Enter load that record, Esc closes it.
#include "support/qt/WindowTest.h"

#include <QLineEdit>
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

} // namespace
} // namespace orvane
