#pragma once
// A form with the vehicle rules' handlers bound, its own temporary and log folders, and the
// field rows of the controls a test binds, as the builder would leave them.
#include "support/FormEnvironment.h"
#include "support/ReportedExceptions.h"
#include "support/ScopedRegionalSettings.h"

#include "form/TAxOrvane.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace orvane::test {

class RulesFixture : public ::testing::Test {
protected:
  RulesFixture();

  template <class T = TCustomEdit> T& Named(std::string_view name) {
    return form->Control<T>(name);
  }
  // Binds the control name to a new field row of page, with stored and current value
  // stored, and gives the control the row's binding tag.
  TsDesc& BindRow(int page, std::string_view name, std::string stored = {},
                  std::int32_t dataType = dtText);
  TsDesc& Row(int page, std::string_view name);
  // The event log's messages written since the fixture started.
  std::vector<std::string> LogMessages() const { return environment.LogMessages(); }

  // The user's formats as the pages show them: "." decimals, "dd/mm/yyyy" dates.
  ScopedRegionalSettings scopedRegional{RegionalSettings{}};
  FormEnvironment environment;
  ReportedExceptions reportedExceptions;
  std::unique_ptr<TAxOrvane> form;
};

// The base of the parameter cases: they print as their name.
struct NamedCase {
  std::string Name;
};
inline std::ostream& operator<<(std::ostream& out, const NamedCase& c) {
  return out << c.Name;
}

} // namespace orvane::test
