#pragma once
// The QApplication of a window test suite, with the view's application hooks installed, on
// the platform the environment names (offscreen under CTest).
#include <QApplication>

#include <memory>
#include <string>

namespace orvane::test {

class SuiteApplication {
public:
  explicit SuiteApplication(std::string programName);
  // Deletes the widgets whose deletion is still pending before the application, and takes the
  // application hooks off the form's application object.
  ~SuiteApplication();
  SuiteApplication(const SuiteApplication&) = delete;
  SuiteApplication& operator=(const SuiteApplication&) = delete;

private:
  // QApplication keeps references to the command line: it lives as long as the application.
  std::string programName_;
  int argc_ = 1;
  char* argv_[2];
  std::unique_ptr<QApplication> application_;
};

} // namespace orvane::test
