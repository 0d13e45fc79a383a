// The controls and labels the tab builder creates at run time, seen through the Qt view under
// the offscreen platform: they appear with their value, rights and label style, and the next
// build's replacements take their place.
#include "BuilderFixture.h"

#include "app/FormWindow.h"
#include "support/qt/SuiteApplication.h"
#include "support/qt/WidgetOf.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace orvane::test {
namespace {

class BuilderWindowTest : public BuilderTest {
protected:
  static void SetUpTestSuite() {
    application = std::make_unique<SuiteApplication>("record_builder_tests");
  }
  static void TearDownTestSuite() { application.reset(); }

  QWidget* WidgetOf(const TControl& control) const { return test::WidgetOf(*view, control); }

  static inline std::unique_ptr<SuiteApplication> application;
  std::unique_ptr<ControlView> view;
};

TEST_F(BuilderWindowTest, CreatedControlsShowAndTheNextBuildReplacesThem) {
  view = ShowFormWindow(*form);
  const auto rows = [] {
    std::vector<StructRow> rows = UsedVehiclePages();
    rows.push_back({.txtInfo = "Extra:", .vInfo = "Extra", .notNull = "TRUE"});
    rows.push_back({.txtInfo = "Locked:", .vInfo = "Locked", .tag = "DIRECTION"});
    return rows;
  }();
  Build(rows, RecordDocument({{"Extra", ""}, {"Locked", "Fixed"}}));

  auto* extra = qobject_cast<QLineEdit*>(WidgetOf(*Desc(1, 0).Control));
  ASSERT_NE(extra, nullptr);
  EXPECT_TRUE(extra->isVisible());
  EXPECT_EQ(extra->geometry(), QRect(100, 30, 90, 21));
  auto* label = qobject_cast<QLabel*>(WidgetOf(*Desc(1, 0).FieldLabel));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Extra:");
  EXPECT_TRUE(label->font().underline()) << "a required field without value";
  auto* locked = qobject_cast<QLineEdit*>(WidgetOf(*Desc(1, 1).Control));
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->text(), "Fixed");
  EXPECT_FALSE(locked->isEnabled());

  const QPointer<QWidget> firstEdit = extra;
  const int sheetWidgets = WidgetOf(Sheet(1))->findChildren<QWidget*>().size();
  Build(rows, RecordDocument({{"Extra", "Filled"}, {"Locked", "Fixed"}}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(firstEdit.isNull()) << "the first build's edit is gone";
  auto* rebuilt = qobject_cast<QLineEdit*>(WidgetOf(*Desc(1, 0).Control));
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->text(), "Filled");
  EXPECT_FALSE(qobject_cast<QLabel*>(WidgetOf(*Desc(1, 0).FieldLabel))->font().underline());
  EXPECT_EQ(WidgetOf(Sheet(1))->findChildren<QWidget*>().size(), sheetWidgets);
}

} // namespace
} // namespace orvane::test
