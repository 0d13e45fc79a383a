// One QApplication for the whole test binary, on the platform the environment names
// (offscreen under CTest).
#include <QApplication>
#include <gtest/gtest.h>

#include "qt/QtAppearance.h"

namespace {

class QtTestApplication : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    application_ = new QApplication(argc, argv);
    orvane::InstallFontSubstitutes();
  }
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete application_;
  }

private:
  QApplication* application_ = nullptr;
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new QtTestApplication);

} // namespace
