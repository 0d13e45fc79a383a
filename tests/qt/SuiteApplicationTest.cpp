// The window tests' application goes with its suite: the tests that run after it in the same
// binary use the form's application object without Qt.
#include "support/qt/SuiteApplication.h"
#include "ui/Application.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace orvane {
namespace {

// Each of these called Qt without an application, which ends the process.
TEST(SuiteApplicationTest, TheApplicationObjectNeedsNoQtOnceTheSuiteApplicationIsGone) {
  { test::SuiteApplication application("suite_application_test"); }
  TApplication& application = Application();
  application.SetCursor(TCursor::crHourGlass);
  application.SetCursor(TCursor::crDefault);
  application.ProcessMessages();
  application.HandleException(std::make_exception_ptr(std::runtime_error("sans Qt")));
  EXPECT_EQ(application.Cursor(), TCursor::crDefault);
}

// Each suite's application speaks French, not only the first of the process.
TEST(SuiteApplicationTest, EverySuiteApplicationHasQtsFrenchTexts) {
  for (int suite = 0; suite < 2; ++suite) {
    test::SuiteApplication application("suite_application_test");
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), "Annuler") << suite;
  }
}

} // namespace
} // namespace orvane
