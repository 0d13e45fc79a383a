// The VAT rate of the margins as the program's settings give it: default, settings file,
// environment, and values that are no rate.
#include "support/FormEnvironment.h"

#include "app/HostParameters.h"
#include "rules/VatMargins.h"

#include <fstream>
#include <gtest/gtest.h>

namespace orvane {
namespace {

class VatRateSettingTest : public ::testing::Test {
protected:
  test::FormEnvironment environment;
  TAxOrvane form;

  void Assign(std::map<std::string, std::string> variables, std::string fileLine = {}) {
    variables["XDG_CONFIG_HOME"] = environment.Temp().string();
    if (!fileLine.empty()) {
      std::filesystem::create_directories(environment.Temp() / "orvane");
      std::ofstream(environment.Temp() / "orvane" / "orvane.ini") << "[Host]\n" << fileLine << "\n";
    }
    AssignHostParameters(form, HostSettings::Read({}, variables));
  }
};

TEST_F(VatRateSettingTest, DefaultsToNineteenPointSix) {
  Assign({});
  EXPECT_DOUBLE_EQ(form.Margins.VatRatePercent, 19.6);
}

TEST_F(VatRateSettingTest, SettingsFileGivesTheRateTheMarginsUse) {
  Assign({}, "vat-rate=20");
  EXPECT_DOUBLE_EQ(form.Margins.VatRatePercent, 20);
  Assign({{"ORVANE_VAT_RATE", "5,5"}}, "vat-rate=20");
  EXPECT_DOUBLE_EQ(form.Margins.VatRatePercent, 5.5);
}

TEST_F(VatRateSettingTest, ANonRateAssignsNothing) {
  for (const char* rate : {"", "twenty", "-1", "100", "19.6%"}) {
    EXPECT_THROW(Assign({{"ORVANE_VAT_RATE", rate}}), HostSettingsError) << rate;
    EXPECT_EQ(form.ParamCount(), 0);
  }
}

} // namespace
} // namespace orvane
