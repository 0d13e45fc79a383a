#include "support/FormEnvironment.h"

#include "app/HostParameters.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

class HostParametersTest : public ::testing::Test {
protected:
  test::FormEnvironment environment;
  TAxOrvane form;

  HostSettings Settings(std::vector<std::string> arguments) {
    return HostSettings::Read(arguments, {{"XDG_CONFIG_HOME", environment.Temp().string()}});
  }
};

TEST_F(HostParametersTest, TheProgramsAssignmentsOpenTheStartupGate) {
  AssignHostParameters(
      form, Settings({"--http-root", "http://h:9/orvane/", "--id", "42", "--concession", "07",
                      "--site", "Sète", "--ftp-host", "ftp.h", "--ftp-port", "2121"}));
  EXPECT_EQ(form.ParamCount, TAxOrvane::StartupParameterCount);
  EXPECT_EQ(form.HttpRoot, "http://h:9/orvane/");
  EXPECT_EQ(form.LbIdTVO->Caption(), "42");
  EXPECT_EQ(form.UserConcession, "07");
  EXPECT_EQ(form.UserSite, Utf8ToCp1252("Sète"));
  EXPECT_EQ(form.IdFTP1.Host, "ftp.h");
  EXPECT_EQ(form.IdFTP1.Port, 2121);
  EXPECT_EQ(form.IdFTP1.Username, "fotovault");
  EXPECT_EQ(form.IdFTP1.Password, "7KwpsRbV");
}

TEST_F(HostParametersTest, ABadPortAssignsNothing) {
  for (const char* port : {"", "ftp", "0", "65536", "21x"}) {
    EXPECT_THROW(AssignHostParameters(form, Settings({"--ftp-port", port})), HostSettingsError)
        << port;
    EXPECT_EQ(form.ParamCount, 0);
  }
}

} // namespace
} // namespace orvane
