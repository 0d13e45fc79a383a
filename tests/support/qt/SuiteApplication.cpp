#include "support/qt/SuiteApplication.h"

#include "qt/QtApplication.h"
#include "ui/Application.h"

namespace orvane::test {

SuiteApplication::SuiteApplication(std::string programName)
    : programName_(std::move(programName)), argv_{programName_.data(), nullptr},
      application_(std::make_unique<QApplication>(argc_, argv_)) {
  InstallApplicationHooks();
}

SuiteApplication::~SuiteApplication() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The hooks call Qt, which the tests run after this suite's in the same process lack.
  TApplication& application = Application();
  application.OnCursorChange = nullptr;
  application.OnException = nullptr;
  application.OnProcessMessages = nullptr;
}

} // namespace orvane::test
