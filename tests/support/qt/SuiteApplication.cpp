#include "support/qt/SuiteApplication.h"

#include "qt/QtApplication.h"

namespace orvane::test {

SuiteApplication::SuiteApplication(std::string programName)
    : programName_(std::move(programName)), argv_{programName_.data(), nullptr},
      application_(std::make_unique<QApplication>(argc_, argv_)) {
  InstallApplicationHooks();
}

SuiteApplication::~SuiteApplication() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace orvane::test
