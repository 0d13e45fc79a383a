#pragma once
// A form with the vehicle rules' handlers bound, its own temporary and log folders, and the
// controls a test names bound to field rows by the tab builder, from a structure and record
// document that the fixture writes.
#include "support/FormEnvironment.h"
#include "support/ReportedExceptions.h"
#include "support/ScopedRegionalSettings.h"

#include "form/TAxOrvane.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace orvane::test {

// A field that the structure binds to the form's control Name on a vehicle page: 1 (used
// vehicle, controls "c..."), 2 (demonstration, "cVD...") or 3 (new vehicle, "cVN..."). A combo
// box is a choice by text, any other control a text control.
struct BoundField {
  int Page;
  std::string Name;
  std::string Stored = {}; // its value in the record
  std::int32_t DataType = dtText;
};

class RulesFixture : public ::testing::Test {
protected:
  RulesFixture();
  // Every test starts on a built record, with no field bound.
  void SetUp() override { Build({}); }

  template <class T = TCustomEdit> T& Named(std::string_view name) {
    return form->Control<T>(name);
  }
  // Writes the reply files of a used vehicle's record and runs the tab builder on them: the
  // structure describes pages 0 to 3, each vehicle page beginning with its key row (no
  // control) and binding fields; the record holds the fields' stored values, then values.
  void Build(const std::vector<BoundField>& fields,
             const std::vector<std::pair<std::string, std::string>>& values = {});
  TsDesc& Row(int page, std::string_view name);
  // The event log's messages written since the fixture started.
  std::vector<std::string> LogMessages() const { return environment.LogMessages(); }

  // The user's formats as the pages show them: "." decimals, "dd/mm/yyyy" dates.
  ScopedRegionalSettings scopedRegional{RegionalSettings{}};
  FormEnvironment environment;
  ReportedExceptions reportedExceptions;
  std::unique_ptr<TAxOrvane> form;
  // The equipment document that the builds read.
  std::string equipment = "<AxInfoEquip></AxInfoEquip>";
};

// The base of the parameter cases: they print as their name.
struct NamedCase {
  std::string Name;
};
inline std::ostream& operator<<(std::ostream& out, const NamedCase& c) {
  return out << c.Name;
}

} // namespace orvane::test
