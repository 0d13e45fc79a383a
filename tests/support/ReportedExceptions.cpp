#include "support/ReportedExceptions.h"

#include "ui/Application.h"

#include <gtest/gtest.h>
#include <utility>

namespace orvane::test {

ReportedExceptions::ReportedExceptions() {
  Application().OnException = [this](const std::string& message) { messages_.push_back(message); };
}

std::vector<std::string> ReportedExceptions::Take() {
  return std::exchange(messages_, {});
}

ReportedExceptions::~ReportedExceptions() {
  Application().OnException = nullptr;
  EXPECT_TRUE(messages_.empty()) << messages_.front();
}

} // namespace orvane::test
