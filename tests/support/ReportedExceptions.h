#pragma once
// Catches the exceptions that reach the application's report (a message box in the program)
// while it lives, so that none goes unseen: when it goes, the test fails with the first one.
// Declare it before the form, whose destruction may report too.
#include <string>
#include <vector>

namespace orvane::test {

class ReportedExceptions {
public:
  ReportedExceptions();
  ~ReportedExceptions();
  ReportedExceptions(const ReportedExceptions&) = delete;
  ReportedExceptions& operator=(const ReportedExceptions&) = delete;

  // The messages reported so far, which the test expected: they no longer fail it.
  std::vector<std::string> Take();

private:
  std::vector<std::string> messages_;
};

} // namespace orvane::test
