#include "support/qt/WindowTest.h"

#include "support/FormStartUp.h"
#include "ui/Application.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace orvane::test {

void WindowTest::SetUpTestSuite() {
  application_ = std::make_unique<SuiteApplication>("orvane");
}

void WindowTest::TearDownTestSuite() {
  application_.reset();
}

void WindowTest::TearDown() {
  view.reset();
  form.reset();
  Application().SetCursor(TCursor::crDefault);
}

::testing::AssertionResult WindowTest::StartUp() {
  test::StartUp(*form, server);
  QCoreApplication::processEvents();
  const std::string shown = form->LbDebugInfo0()->Caption();
  if (shown.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the start-up shows \"" << shown << "\"";
}

void WindowTest::Type(std::string_view field, const QString& text) {
  auto* line = WidgetOf<QLineEdit>(field);
  ASSERT_NE(line, nullptr) << field;
  line->setFocus();
  line->selectAll();
  QTest::keyClick(line, Qt::Key_Delete);
  QTest::keyClicks(line, text);
}

void WindowTest::Click(const TControl& control) {
  QWidget* widget = WidgetOf(control);
  ASSERT_NE(widget, nullptr) << control.Name();
  QTest::mouseClick(widget, Qt::LeftButton);
}

} // namespace orvane::test
