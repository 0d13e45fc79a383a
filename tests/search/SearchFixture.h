#pragma once
// The form started up on demo record 1 (stock number 3400, a used vehicle of site AUBENAS in
// concession 07) against the reference server with its demo data.
#include "form/TAxOrvane.h"
#include "support/FormEnvironment.h"
#include "support/ReferenceServer.h"
#include "support/ReportedExceptions.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace orvane::test {

class SearchFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  TCustomEdit& Field(const std::string& name) const { return form->Control<TCustomEdit>(name); }
  // The first column of the first row that sql gives on the server's databases (which sql may
  // change); none for NULL or no row.
  std::optional<std::string> Sql(const std::string& sql) const;

  ReferenceServer server{{.Demo = true}};
  FormEnvironment environment;
  ReportedExceptions reportedExceptions;
  std::unique_ptr<TAxOrvane> form;
};

} // namespace orvane::test
