// The window tests' application goes with its suite: the tests that run after it in the same
// binary use the form's application object without Qt.
#include "support/qt/SuiteApplication.h"
#include "ui/Application.h"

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

} // namespace
} // namespace orvane
