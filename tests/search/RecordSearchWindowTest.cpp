// The search panel in the program's window under Qt's offscreen platform: the magnifier opens
// it, a stock number typed into its line edit and Enter load that record, Esc closes it.
#include "support/FormEnvironment.h"

#include "app/FormWindow.h"
#include "form/TAxOrvane.h"
#include "support/FormStartUp.h"
#include "support/ReferenceServer.h"
#include "support/ReportedExceptions.h"
#include "support/qt/SuiteApplication.h"
#include "support/qt/WidgetOf.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace orvane {
namespace {

class RecordSearchWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    application = std::make_unique<test::SuiteApplication>("search_window_test");
  }
  static void TearDownTestSuite() { application.reset(); }
  void TearDown() override { Application().SetCursor(TCursor::crDefault); }

  QWidget* WidgetOf(const TControl& control) const { return test::WidgetOf(*view, control); }

  static inline std::unique_ptr<test::SuiteApplication> application;
  test::ReferenceServer server{{.Demo = true}};
  test::FormEnvironment environment;
  test::ReportedExceptions reportedExceptions;
  std::unique_ptr<TAxOrvane> form = std::make_unique<TAxOrvane>();
  std::unique_ptr<ControlView> view = ShowFormWindow(*form);
};

TEST_F(RecordSearchWindowTest, ANumberTypedWithEnterLoadsItsRecordAndEscCloses) {
  test::StartUp(*form, server);
  ASSERT_EQ(form->LbDebugInfo0->Caption(), "");
  QWidget* panel = WidgetOf(*form->PanelSearch);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isVisible());

  QTest::mouseClick(WidgetOf(*form->JvXPBtnSearch), Qt::LeftButton);
  EXPECT_TRUE(panel->isVisible());
  auto* number = qobject_cast<QLineEdit*>(WidgetOf(form->FindControl("SearchNVO")));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->text(), "3400");
  number->setFocus();
  number->selectAll();
  QTest::keyClick(number, Qt::Key_Delete);
  QTest::keyClicks(number, "3436");
  QTest::keyClick(number, Qt::Key_Return);

  EXPECT_EQ(form->LbDebugInfo0->Caption(), "");
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(form->LbIdTVO->Caption(), "13");
  auto* shown = qobject_cast<QLineEdit*>(WidgetOf(form->FindControl("cNVO")));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(), "3436");

  QTest::mouseClick(WidgetOf(*form->JvXPBtnSearch), Qt::LeftButton);
  EXPECT_EQ(number->text(), "3436");
  QTest::keyClick(number, Qt::Key_Escape);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(form->LbIdTVO->Caption(), "13");
}

} // namespace
} // namespace orvane
