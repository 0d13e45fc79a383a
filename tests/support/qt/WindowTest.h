#pragma once
// A test of the form's window as the program shows it, under the suite's Qt application: a demo
// reference server of its own, which the test may change or stop, the form's folders and
// registry, the regional settings in force put back afterwards, every exception the form
// reports failing the test unless taken, and the form with its window built by ShowFormWindow.
// The form is not started: StartUp() starts it as the program's host does.
#include "app/FormWindow.h"
#include "form/TAxOrvane.h"
#include "qt/ControlView.h"
#include "support/FormEnvironment.h"
#include "support/ReferenceServer.h"
#include "support/ReportedExceptions.h"
#include "support/ScopedRegionalSettings.h"
#include "support/qt/SuiteApplication.h"
#include "support/qt/WidgetOf.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace orvane::test {

class WindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // The window goes before the form, and the busy cursor a test leaves with goes too.
  void TearDown() override;

  // The host parameters for record 1 of the server's demo data, the timer's tick and the events
  // it posted, as the program's event loop delivers them; whether the form started without a
  // message.
  ::testing::AssertionResult StartUp();

  // The widget that shows a control of the form, or the named one; none when it has no widget
  // or the widget is no W.
  template <class W = QWidget> W* WidgetOf(const TControl& control) const {
    return test::WidgetOf<W>(*view, control);
  }
  template <class W = QWidget> W* WidgetOf(std::string_view name) const {
    return WidgetOf<W>(form->FindControl(name));
  }

  // Types text into the line edit of the named field in place of what it shows, key by key.
  void Type(std::string_view field, const QString& text);
  // A left click in the middle of the control's widget.
  void Click(const TControl& control);

  // In this order: the server's folder is made before $TEMP points at the test's own, and the
  // exceptions are caught until the form is gone.
  ReferenceServer server{{.Demo = true}};
  FormEnvironment environment;
  ScopedRegionalSettings regional;
  ReportedExceptions reportedExceptions;
  std::unique_ptr<TAxOrvane> form = std::make_unique<TAxOrvane>();
  std::unique_ptr<ControlView> view = ShowFormWindow(*form);

private:
  static inline std::unique_ptr<SuiteApplication> application_;
};

} // namespace orvane::test
